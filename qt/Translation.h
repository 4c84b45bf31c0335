#pragma once

class QCoreApplication;

// Installs the toolkit's Russian texts, so that the standard boxes' own buttons speak Russian
// whatever the desktop's language. False when the translation is not installed.
bool LoadRussianTranslation(QCoreApplication& app);
