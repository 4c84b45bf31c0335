#include "qt/Translation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadRussianTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // The toolkit's own folder, then a folder beside the program for a copied installation.
    const QString folders[] = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath("translations"),
    };
    for (const QString& folder : folders) {
        if (translator->load(QLocale(QLocale::Russian), "qtbase", "_", folder)) {
            return QCoreApplication::installTranslator(translator);
        }
    }
    delete translator;
    return false;
}
