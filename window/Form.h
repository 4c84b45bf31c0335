#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.h"

// The window as data. Every control of the window is a Control with its designed name; the
// handlers change its run-time properties and the host draws the Form after every event.

// Colours as &H00BBGGRR&; a value whose highest byte is 0x80 is the system colour whose
// index is the lowest byte.
using VbColor = uint32_t;
inline constexpr VbColor kGreen = 0x00008000;
inline constexpr VbColor kRed = 0x000000FF;
inline constexpr VbColor kHighlightText = 0x8000000E;        // COLOR_HIGHLIGHTTEXT
inline constexpr VbColor kInactiveCaptionText = 0x80000013;  // COLOR_INACTIVECAPTIONTEXT

enum class ControlKind {
    Button,
    TextBox,
    Label,
    ListBox,
    PictureBox,
    Frame,
    Shape,
    Timer,
    ProgressBar
};

// Place and size in twips (15 to the pixel at 96 DPI), measured from the top-left corner of
// the container: the client area, the outer corner of Frame1, or the inside of Picture1.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// points == 0 means the window's font: the host's default dialog font, 8 pt regular.
struct FontSpec {
    double points = 0;
    bool bold = false;
};

struct Control {
    // Designed and fixed for the run.
    std::string_view Name;
    ControlKind Kind = ControlKind::Label;
    std::string_view Container;  // "" for the window, else "Frame1" or "Picture1"
    TwipsRect Place;
    FontSpec Font;
    std::optional<VbColor> BackColor;  // nothing: the host's default for the kind
    std::optional<VbColor> ForeColor;
    int TabIndex = -1;              // -1: takes no focus by Tab (shapes, timer)
    int MaxLength = 0;              // text boxes: 0 for no limit
    std::string_view PasswordChar;  // text boxes: "*" or nothing

    // Changed at run time by the handlers (and Text by the user's edits).
    bool Visible = true;
    bool Enabled = true;
    std::string Caption;             // buttons, labels, the frame
    std::string Text;                // text boxes
    std::vector<std::string> Items;  // the list box's lines, in the order added
    double Value = 0;                // the progress bar
    int Min = 0;
    int Max = 0;
    int Interval = 0;       // the timer, in milliseconds; ticks when Enabled and > 0
    PictureHandle Picture;  // the picture box
};

struct MenuItem {
    std::string_view Name;
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
};

inline constexpr size_t kControlCount = 37;
inline constexpr size_t kMenuItemCount = 7;

struct Form {
    std::string Caption;
    VbColor BackColor = kGreen;
    TwipsRect ClientPlace;  // the client area, from the screen's top-left corner

    // In the window's control order, which is also the stacking order: first in front.
    // Labels and shapes lie behind every other control whatever their place here.
    Control Command18, Text6, Command17, Command16, Command13, Text5, Command15, Text4, Command14,
        Text3, ProgressBar1, Timer1, Text2, Text1, Command11, Command10, Command9, Frame1, Command8,
        Command7, Command6, Command5, Command4, Command3, Command2, Command1, Picture1, List1,
        Label7, Label6, Label5, Label3, Shape2, Shape1, Label4, Label2, Label1;

    // The training-mode element: not one of the designed controls, shown after a right
    // password in training mode.
    Control TrainingHint;

    // The menu bar, left to right.
    MenuItem obuch, Password, New, calc, pai, avt, wih;

    // The control that is to take the keyboard focus; the host moves the focus there at its
    // next rendering and clears this.
    std::string FocusRequest;

    std::array<Control*, kControlCount> Controls();
    std::array<const Control*, kControlCount> Controls() const;
    std::array<MenuItem*, kMenuItemCount> Menu();
    std::array<const MenuItem*, kMenuItemCount> Menu() const;

    // nullptr when there is no such control (the training hint included by its name).
    Control* Find(std::string_view name);

    void SetFocus(const Control& control) { FocusRequest = std::string(control.Name); }
};

// The window as designed, before its Load.
Form DesignedForm();

inline constexpr int kTwipsPerPixel = 15;
