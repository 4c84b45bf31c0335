#pragma once

#include "win32/WindowsApi.h"

#include <oleacc.h>

#include <string>

// What a screen reader is told of the controls beyond their window texts: a name of a control's
// own ("Ответ Б", "Вопрос 3"), given through the system's annotation service, and a live region
// whose changed name is said when it changes (the result of an answer). Without the service (an
// old system) the controls keep the names that their texts give.
class AccessibleText {
  public:
    AccessibleText() = default;
    ~AccessibleText();
    AccessibleText(const AccessibleText&) = delete;
    AccessibleText& operator=(const AccessibleText&) = delete;

    // The name by which a screen reader calls the control.
    void SetName(HWND control, const std::string& name);

    // What a screen reader reads of the control beyond its name; empty for nothing more.
    void SetDescription(HWND control, const std::string& description);

    // The control becomes a polite live region: each Tell of it is said once.
    void MakeLive(HWND control);

    // Tells assistive technology that the control's name changed, the same name again included.
    static void Tell(HWND control);

  private:
    IAccPropServices* Services();

    IAccPropServices* services_ = nullptr;
    bool tried_ = false;
};
