#pragma once

#include <QProxyStyle>

// The toolkit's style with the buttons of message boxes and prompts drawn without icons, as
// the program's boxes have always looked; it also spares the start-up the loading of those
// icons before the first prompt.
class ProgramStyle : public QProxyStyle {
  public:
    ProgramStyle();
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};
