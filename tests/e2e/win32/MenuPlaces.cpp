// Prints where the Windows program's menu bar puts each item, measured from the window's
// top-left corner, by building the window with the program's own code, shown off the screen.
// The items have no access keys, so a user finds them by their place. Run under Wine in the
// program's prefix, so that it measures with the same fonts and frame.
//
//   menu-places.exe  ->  "obuch 9 23 103 19" ... one line per item, "bar 19",
//                        then "client 3 41" (the client area's corner) and "frame 798 590"
//   menu-places.exe --editor  ->  "bar 0", "client 3 26" and "frame 878 679" of the test
//                        editor's window, which has no menu bar
#include "win32/WindowsApi.h"

#include <commctrl.h>

#include <cstdio>
#include <string_view>

#include "form/EditorForm.h"
#include "win32/FormWindow.h"

namespace {

// Shows the window off the screen; gives its frame there.
RECT ShownOffScreen(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, -4 * width, -4 * height, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    GetWindowRect(window, &frame);
    return frame;
}

void PrintClientAndFrame(HWND window, const RECT& frame) {
    POINT client{0, 0};
    ClientToScreen(window, &client);
    std::printf("client %ld %ld\n", client.x - frame.left, client.y - frame.top);
    std::printf("frame %ld %ld\n", frame.right - frame.left, frame.bottom - frame.top);
    std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    if (argc > 1 && std::wstring_view(argv[1]) == L"--editor") {
        EditorForm editor = DesignedEditorForm();
        FormWindow view(editor, nullptr);
        view.Create();
        const RECT frame = ShownOffScreen(view.Handle());
        std::printf("bar 0\n");
        PrintClientAndFrame(view.Handle(), frame);
        return 0;
    }
    Form form = DesignedForm();
    FormWindow view(form, nullptr);
    view.Create();
    const HWND window = view.Handle();
    const RECT frame = ShownOffScreen(window);

    const HMENU menu = GetMenu(window);
    int item = 0;
    for (const MenuItem* entry : form.Menu()) {
        RECT place{};
        GetMenuItemRect(window, menu, static_cast<UINT>(item++), &place);
        std::printf("%.*s %ld %ld %ld %ld\n", static_cast<int>(entry->Name.size()),
                    entry->Name.data(), place.left - frame.left, place.top - frame.top,
                    place.right - place.left, place.bottom - place.top);
    }
    MENUBARINFO bar{};
    bar.cbSize = sizeof(bar);
    GetMenuBarInfo(window, OBJID_MENU, 0, &bar);
    std::printf("bar %ld\n", bar.rcBar.bottom - bar.rcBar.top);
    PrintClientAndFrame(window, frame);
    return 0;
}
