/*
 * Routes each event of the editor to its handler through one table, keyed by the event's kind and
 * the name of its source. Dispatch and IsEditorEvent share one lookup, so an event counts as the
 * editor's exactly when it has a row here.
 */
#include "window/EditorDispatch.h"

#include <string_view>

#include "window/EditorCommands.h"
#include "window/EditorWindow.h"

namespace {

using Handler = void (*)(EditorWindow&);

struct Route {
    EventKind kind;
    std::string_view source;
    Handler handler;
};

// Gives AnswerChange the plain Handler signature by fixing the answer at compile time:
// AnswerEdited<0> calls AnswerChange(window, 0).
template <std::size_t Answer>
void AnswerEdited(EditorWindow& window) {
    AnswerChange(window, Answer);
}

template <std::size_t Answer>
void AnswerChosen(EditorWindow& window) {
    OptionClick(window, Answer);
}

// Answers count from 0, but the boxes start at Text2 and the options at Option1, so answer 3 is
// Text5 and Option4.
const Route kRoutes[] = {
    {EventKind::Load, "Form2", Form2_Load},         {EventKind::Change, "Text10", Text10_Change},
    {EventKind::Click, "Command2", Command2_Click}, {EventKind::Click, "List1", List1_Click},
    {EventKind::Change, "Text1", Text1_Change},     {EventKind::Change, "Text2", AnswerEdited<0>},
    {EventKind::Change, "Text3", AnswerEdited<1>},  {EventKind::Change, "Text4", AnswerEdited<2>},
    {EventKind::Change, "Text5", AnswerEdited<3>},  {EventKind::Change, "Text6", AnswerEdited<4>},
    {EventKind::Change, "Text7", AnswerEdited<5>},  {EventKind::Change, "Text8", AnswerEdited<6>},
    {EventKind::Change, "Text9", AnswerEdited<7>},  {EventKind::Click, "Option1", AnswerChosen<0>},
    {EventKind::Click, "Option2", AnswerChosen<1>}, {EventKind::Click, "Option3", AnswerChosen<2>},
    {EventKind::Click, "Option4", AnswerChosen<3>}, {EventKind::Click, "Option5", AnswerChosen<4>},
    {EventKind::Click, "Option6", AnswerChosen<5>}, {EventKind::Click, "Option7", AnswerChosen<6>},
    {EventKind::Click, "Option8", AnswerChosen<7>}, {EventKind::Click, "Command1", Command1_Click},
    {EventKind::Click, "Command3", Command3_Click}, {EventKind::Click, "Command4", Command4_Click},
};

// Kind and source must both match: a Change of Command2 finds no row and gives nullptr.
Handler Find(const Event& event) {
    for (const Route& route : kRoutes) {
        if (route.kind == event.kind && route.source == event.source) {
            return route.handler;
        }
    }
    return nullptr;
}

}  // namespace

bool IsEditorEvent(const Event& event) {
    return Find(event) != nullptr;
}

void Dispatch(EditorWindow& window, const Event& event) {
    // Once the program has ended no handler runs, even for an event that has a row.
    if (window.host.ProgramEnded()) {
        return;
    }
    if (const Handler handler = Find(event)) {
        handler(window);
    }
}

AfterEvent EventGate::Pass(EditorWindow& window, const Event& event) {
    return Run(window, event);
}
