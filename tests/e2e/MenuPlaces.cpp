// Prints where the program's menu bar puts each item, measured from the window's top-left
// corner, by building the window with the program's own code on the screen given by DISPLAY,
// never shown. The items have no access keys, so a user finds them by their place.
//
//   menu_places           ->  "obuch 5 0 91 17" ... one line per item, then "bar 17"
//   menu_places --editor  ->  "bar 0": the test editor's window has no menu bar

#include <QApplication>
#include <QMenuBar>
#include <cstdio>
#include <string_view>

#include "form/EditorForm.h"
#include "qt/FormView.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 1 && std::string_view(argv[1]) == "--editor") {
        EditorForm editor = DesignedEditorForm();
        FormView view(editor, nullptr);
        std::printf("bar %d\n", view.menuWidget() ? view.menuWidget()->height() : 0);
        return 0;
    }
    Form form = DesignedForm();
    FormView view(form, nullptr);
    // Laid out as on the screen, but kept off it.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QApplication::processEvents();

    const QMenuBar* bar = view.menuBar();
    const QPoint barCorner = bar->mapTo(&view, QPoint(0, 0));
    for (const MenuItem* item : form.Menu()) {
        const QRect place = bar->actionGeometry(view.Action(item->Name)).translated(barCorner);
        std::printf("%.*s %d %d %d %d\n", static_cast<int>(item->Name.size()), item->Name.data(),
                    place.x(), place.y(), place.width(), place.height());
    }
    std::printf("bar %d\n", bar->height());
    return 0;
}
