/*
 * Asks for one line of text in a modal dialog whose layout is built in memory. AskTextBox writes
 * the template, header first and then each control, and passes a PromptState on its own stack to
 * the dialog procedure. The procedure fills the edit from that state and, on OK, writes the user's
 * text back into it. The state and the template stay valid throughout, since the call returns only
 * after the dialog has closed.
 */
#include "win32/TextPrompt.h"

#include "win32/BoxCaption.h"
#include "win32/WideText.h"

#include <cstdint>
#include <vector>

namespace {

// Numbers a dialog template accepts in place of a class name, after a word of 0xFFFF.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr int kPromptId = 100;
constexpr int kTextId = 101;

// An extended dialog template, written word by word.
class DialogTemplate {
  public:
    // Must be called once, before any Item; items has to equal the number of Item calls that
    // follow, as the system reads that many.
    void Dialog(DWORD style, short width, short height, const std::wstring& title, int items) {
        Word(1);       // version
        Word(0xFFFF);  // an extended template
        Dword(0);      // help id
        Dword(0);      // extended style
        Dword(style);
        Word(static_cast<WORD>(items));
        Rect(0, 0, width, height);
        Word(0);  // no menu
        Word(0);  // the standard dialog class
        Text(title);
        // The dialog font, in the Cyrillic character set.
        Word(8);
        Word(FW_NORMAL);
        Word(static_cast<WORD>(RUSSIAN_CHARSET << 8));  // italic 0, then the character set
        Text(L"MS Shell Dlg");
    }

    void Item(WORD itemClass, DWORD style, short x, short y, short width, short height, int id,
              const std::wstring& text) {
        // A word is two bytes, so an even count ends on a DWORD: after 33 words one zero is added,
        // after 34 none.
        while (words_.size() % 2 != 0) {
            Word(0);  // each item starts on a DWORD
        }
        Dword(0);  // help id
        Dword(0);  // extended style
        Dword(style | WS_CHILD | WS_VISIBLE);
        Rect(x, y, width, height);
        Dword(static_cast<DWORD>(id));
        // Says that the next word is a class number and not the start of a name.
        Word(0xFFFF);
        Word(itemClass);
        Text(text);
        Word(0);  // no creation data
    }

    // The pointer is into the vector, so it is good only until another word is added or the
    // template goes.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void Word(WORD value) { words_.push_back(value); }
    void Dword(DWORD value) {
        // The low word goes first, as a DWORD lies in memory on Windows.
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Rect(short x, short y, short width, short height) {
        for (short value : {x, y, width, height}) {
            Word(static_cast<WORD>(value));
        }
    }
    // An empty text is written as its terminator alone, which the template still needs.
    void Text(const std::wstring& text) {
        words_.insert(words_.end(), text.begin(), text.end());
        Word(0);
    }

    std::vector<WORD> words_;
};

struct PromptState {
    const std::wstring* defaultText;
    std::wstring text;
};

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // Kept in the dialog, because WM_COMMAND does not bring the pointer again.
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            const auto* state = reinterpret_cast<const PromptState*>(lParam);
            const HWND edit = GetDlgItem(dialog, kTextId);
            SetWindowTextW(edit, state->defaultText->c_str());
            // The whole default is selected, so that typing replaces it.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            FitToCaption(dialog);
            SetFocus(edit);
            SetForegroundWindow(dialog);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                auto* state = reinterpret_cast<PromptState*>(GetWindowLongPtrW(dialog, DWLP_USER));
                // Read before the dialog ends: once the modal call has returned, the edit no
                // longer exists.
                state->text = WindowWideText(GetDlgItem(dialog, kTextId));
                EndDialog(dialog, IDOK);
                return TRUE;
            }
            // Esc and the caption's close button arrive as IDCANCEL too.
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

std::optional<std::wstring> AskTextBox(HWND owner, const std::wstring& prompt,
                                       const std::wstring& title, const std::wstring& defaultText) {
    // In dialog units: the prompt at the left, the two buttons at the right, the line of
    // text along the bottom.
    DialogTemplate layout;
    // The last argument counts the four items below; their order is also the Tab order.
    layout.Dialog(DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 246,
                  84, title, 4);
    layout.Item(kStaticClass, SS_LEFT | SS_NOPREFIX, 7, 7, 176, 50, kPromptId, prompt);
    layout.Item(kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, 189, 7, 50, 14, IDOK, L"OK");
    layout.Item(kButtonClass, BS_PUSHBUTTON | WS_TABSTOP, 189, 25, 50, 14, IDCANCEL, L"Отмена");
    layout.Item(kEditClass, ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 63, 232, 13,
                kTextId, L"");
    PromptState state{&defaultText, {}};
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner,
                                                   PromptProc, reinterpret_cast<LPARAM>(&state));
    // A dialog that could not be made also ends here, with no text. OK on an empty line gives an
    // empty string, which is not the same as nothing.
    if (result != IDOK) {
        return std::nullopt;
    }
    return state.text;
}
