/*
 * Wraps the toolkit's Fusion style, answering one style hint itself and passing the others
 * through.
 */
#include "qt/ProgramStyle.h"

#include <QStyleFactory>

// The proxy owns the style created here.
ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int ProgramStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) {
        return 0;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
