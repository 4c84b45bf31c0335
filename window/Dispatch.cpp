/*
 * Finds the handler for an event of the test window in one table and runs it. A host's event
 * enters through EventGate::Pass, whose Run keeps handlers from nesting and then calls Dispatch.
 * Dispatch looks the handler up and refreshes the training hint after it. Keys have no rows of
 * their own: they are first turned into the click of an answer button.
 */
#include "window/Dispatch.h"

#include <string_view>

#include "exam/AnswerKeys.h"
#include "exam/Marking.h"
#include "exam/QuestionFlow.h"
#include "form/Window.h"
#include "window/ProtocolView.h"
#include "window/QuestionRead.h"
#include "window/Startup.h"
#include "window/TeacherCommands.h"
#include "window/UtilityCommands.h"

namespace {

using Handler = void (*)(Window&);

// Kind and source together are the key. The source is only a view, so it must outlive the table,
// as the string literals below do.
struct Route {
    EventKind kind;
    std::string_view source;
    Handler handler;
};

// The button is a template argument, so each instance is a plain function that fits Handler, and
// the eight answer buttons share AnswerPressed.
template <Control Form::*Button>
void Answer(Window& window) {
    AnswerPressed(window, window.form.*Button);
}

// Each pair of kind and source stands here once, so the order of rows does not matter. An event
// without a row, such as a click of "Command12", runs nothing, and IsHandled denies it.
const Route kRoutes[] = {
    {EventKind::Load, "Form1", Form1_Load},
    {EventKind::Click, "Command1", Answer<&Form::Command1>},
    {EventKind::Click, "Command2", Answer<&Form::Command2>},
    {EventKind::Click, "Command3", Answer<&Form::Command3>},
    {EventKind::Click, "Command4", Answer<&Form::Command4>},
    {EventKind::Click, "Command5", Answer<&Form::Command5>},
    {EventKind::Click, "Command6", Answer<&Form::Command6>},
    {EventKind::Click, "Command7", Answer<&Form::Command7>},
    {EventKind::Click, "Command8", Answer<&Form::Command8>},
    {EventKind::Click, "Command9", NextQuestion},
    {EventKind::Click, "Command10", FinishTest},
    {EventKind::Click, "Command11", RestartTest},
    {EventKind::Click, "Command16", Command16_Click},
    {EventKind::Click, "Command17", Command17_Click},
    {EventKind::Click, "Command13", Command13_Click},
    {EventKind::Click, "Command14", Command14_Click},
    {EventKind::Click, "Command15", Command15_Click},
    {EventKind::Click, "Command18", Command18_Click},
    {EventKind::Change, "Text3", Text3_Change},
    {EventKind::Change, "Text4", Text4_Change},
    {EventKind::Change, "Text5", Text5_Change},
    {EventKind::Change, "Text6", Text6_Change},
    {EventKind::Timer, "Timer1", TimeCheck},
    {EventKind::Click, "obuch", obuch_Click},
    {EventKind::Click, "Password", Password_Click},
    {EventKind::Click, "New", New_Click},
    {EventKind::Click, "calc", calc_Click},
    {EventKind::Click, "pai", pai_Click},
    {EventKind::Click, "avt", avt_Click},
    {EventKind::Click, "wih", wih_Click},
};

// The source must match exactly, case included; null when no row fits.
Handler FindRoute(const Event& event) {
    for (const Route& route : kRoutes) {
        if (route.kind == event.kind && route.source == event.source) {
            return route.handler;
        }
    }
    return nullptr;
}

// A key that answers presses its answer button as a click does; any other key does nothing.
Handler Find(const Window& window, const Event& event) {
    if (event.kind != EventKind::Key) {
        return FindRoute(event);
    }
    // Needs the live form, as the answer depends on the focus and the typed text. If it gives
    // Command3, the lookup becomes Click of "Command3" and ends in Answer<&Form::Command3>.
    const Control* button = AnswerButtonOfKey(window.form, event.source, event.text);
    return button ? FindRoute({EventKind::Click, std::string(button->Name)}) : nullptr;
}

}  // namespace

// There is no window here to tell which keys answer, so all are accepted and Find sorts them out
// later.
bool IsHandled(const Event& event) {
    return event.kind == EventKind::Key || FindRoute(event) != nullptr;
}

void Dispatch(Window& window, const Event& event) {
    if (window.host.ProgramEnded()) {
        return;
    }
    // Without a handler the hint is left as it was.
    if (const Handler handler = Find(window, event)) {
        handler(window);
        UpdateTrainingHint(window);
    }
}

// Run is a template that needs the complete Window, which the header only declares. The type of
// the window selects the Dispatch above.
AfterEvent EventGate::Pass(Window& window, const Event& event) {
    return Run(window, event);
}
