#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The services through which the program touches the machine: modal boxes, files of the
// data directory, the clock, pictures, starting programs and ending the program. The Qt
// implementation lives in qt/; tests use a scripted one.

// Win32 message-box icon values.
enum class Icon : int { Information = 64, Warning = 48, Critical = 16 };

// Win32 show values of a started program.
enum class ShowStyle : int { NormalFocus = 1, MinimizedFocus = 2 };

// A loaded picture. Each host subclasses it with what its screen needs.
struct Picture {
    virtual ~Picture() = default;
    int width = 0;   // pixels
    int height = 0;  // pixels
};
using PictureHandle = std::shared_ptr<const Picture>;

class Host {
  public:
    virtual ~Host() = default;

    // A modal box with one OK button; returns when the user has closed it.
    virtual void ShowMessage(const std::string& text, Icon icon, const std::string& caption) = 0;

    // A modal box with a question icon and the buttons Yes and No, No the default (Enter does
    // not say yes unseen); true only for Yes. Closing the box is No.
    virtual bool AskYesNo(const std::string& question, const std::string& caption) = 0;

    // A modal prompt with one line of text, OK and Cancel. Gives the text on OK and the
    // empty text on Cancel or close.
    virtual std::string AskText(const std::string& prompt, const std::string& title,
                                const std::string& defaultText = "") = 0;

    // True when a file of that name exists. A bare name means the data directory and is
    // matched without regard to letter case; an absolute path is tested as it is.
    // Folders (and, on Windows, hidden and system files) do not count.
    virtual bool FileExists(const std::string& name) = 0;

    // Removes the file; false when it could not be removed.
    virtual bool DeleteFile(const std::string& name) = 0;

    // Starts a program without waiting for it; false when it could not be started.
    virtual bool StartProgram(const std::string& path, ShowStyle style) = 0;

    // The local date and time in whole seconds, as an OLE Automation date.
    virtual double CurrentTime() = 0;

    // The computer's name, as the network knows it; empty when the system does not tell it.
    virtual std::string ComputerName() = 0;

    // The user's short date, a blank and the long time (see host/DateText.h).
    virtual std::string DateToText(double time) = 0;

    // Reads a picture file of the data directory; nullptr when it cannot be read.
    virtual PictureHandle LoadPictureFile(const std::string& name) = 0;

    // Decodes the bytes of a picture file as LoadPictureFile decodes the file: the test editor
    // shows a picture as it would be written, without writing it. nullptr when they are none.
    virtual PictureHandle LoadPictureBytes(const std::vector<uint8_t>& bytes) = 0;

    // Ends the program at once: no further handler runs.
    virtual void EndProgram() = 0;
    virtual bool ProgramEnded() const = 0;

    // The folder that holds the data files and the pictures.
    virtual std::filesystem::path DataDirectory() const = 0;
};
