#include "qt/QtHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QShortcut>
#include <QSpacerItem>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>
#include <system_error>
#include <utility>

#include "host/FileNames.h"
#include "host/ModalScope.h"
#include "host/OleDate.h"
#include "qt/QtText.h"
#include "storage/ClassFiles.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The largest question picture read: far more than a picture of the window's size needs.
constexpr std::size_t kLargestPicture = 64 * 1024 * 1024;

QMessageBox::Icon BoxIcon(Icon icon) {
    switch (icon) {
        case Icon::Information:
            return QMessageBox::Information;
        case Icon::Warning:
            return QMessageBox::Warning;
        case Icon::Critical:
            return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// Hidden and system files do not count as present on Windows.
bool CountsAsFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
#ifdef Q_OS_WIN
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0) {
        return false;
    }
#endif
    return true;
}

// What a window manager's title bar holds beside the title: the window's icon, its buttons
// and their margins, with room to spare for the wider themes.
constexpr int kTitleBarExtras = 128;

// The width at which a box shows its whole title in a window manager's title bar, which
// usually writes it in the bold of the desktop's font.
int WholeTitleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarExtras;
}

// The margins of a prompt's layout, either side of its label.
constexpr int kPromptMargins = 24;

// The widest text that a message box keeps on one line; a longer one wraps.
constexpr int kWidestLine = 900;

// The widest prompt text kept on one line; a longer one wraps. A dialog is never made wider
// than two thirds of the screen (683 pixels of a 1024 one), and would cut it.
constexpr int kWidestPromptLine = 600;

// The message box made wide enough for its whole title and for its text on one line (the
// toolkit's box would wrap anything wider than about 500 pixels).
void WidenToFit(QMessageBox& box, const QString& title, const QString& text) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (grid == nullptr || label == nullptr) {
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    const int line = std::min(label->fontMetrics().size(0, text).width(), kWidestLine);
    const int below = grid->rowCount();
    grid->addItem(new QSpacerItem(line, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), below,
                  column);
    grid->addItem(
        new QSpacerItem(WholeTitleWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        below + 1, 0, 1, grid->columnCount());
}

// Ctrl+C copies the box's caption, text and buttons, as the boxes of Windows do: a teacher can
// pass a message on as it stands.
void CopyableText(QMessageBox& box) {
    auto* copy = new QShortcut(QKeySequence::Copy, &box);
    QObject::connect(copy, &QShortcut::activated, &box, [&box] {
        const QString rule = QStringLiteral("---------------------------\n");
        QString buttons;
        for (QAbstractButton* button : box.buttons()) {
            buttons += button->text().remove(QLatin1Char('&')) + QStringLiteral("   ");
        }
        QApplication::clipboard()->setText(rule + box.windowTitle() + u'\n' + rule + box.text() +
                                           u'\n' + rule + buttons + u'\n' + rule);
    });
}

// The picture that Picture1 draws; nullptr for an image that was not read.
PictureHandle Shown(QImage image) {
    if (image.isNull()) {
        return nullptr;
    }
    auto picture = std::make_shared<QtPicture>();
    picture->width = image.width();
    picture->height = image.height();
    picture->image = std::move(image);
    return picture;
}

}  // namespace

QtHost::QtHost(std::filesystem::path dataDirectory) : directory_(std::move(dataDirectory)) {}

std::filesystem::path QtHost::Locate(const std::string& name) const {
    if (IsBareName(name)) {
        return ResolveNoCase(directory_, name);
    }
    return std::filesystem::path(name);
}

QWidget* QtHost::DialogParent() const {
    return dialogParent_ && dialogParent_->isVisible() ? dialogParent_.data() : nullptr;
}

void QtHost::OpeningModal() {
    if (beforeModal_) {
        beforeModal_();
    }
}

namespace {

// Runs its work once, in the first turn of the box's loop after the box was first painted.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& box, std::function<void()> work)
        : QObject(&box), work_(std::move(work)) {
        box.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && work_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [work = std::move(work_)] { work(); });
        }
        return false;
    }

  private:
    std::function<void()> work_;
};

}  // namespace

void QtHost::WorkWhileWaiting(QWidget& box) {
    if (whileBoxWaits_) {
        new AfterFirstPaint(box, std::exchange(whileBoxWaits_, nullptr));
    }
}

void QtHost::ShowMessage(const std::string& text, Icon icon, const std::string& caption) {
    OpeningModal();
    ModalScope scope(modalDepth_);
    QMessageBox box(BoxIcon(icon), ToQString(caption), ToQString(text), QMessageBox::Ok,
                    DialogParent());
    WidenToFit(box, box.windowTitle(), box.text());
    CopyableText(box);
    WorkWhileWaiting(box);
    box.exec();
}

bool QtHost::AskYesNo(const std::string& question, const std::string& caption) {
    OpeningModal();
    ModalScope scope(modalDepth_);
    QMessageBox box(QMessageBox::Question, ToQString(caption), ToQString(question),
                    QMessageBox::Yes | QMessageBox::No, DialogParent());
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    WidenToFit(box, box.windowTitle(), box.text());
    CopyableText(box);
    WorkWhileWaiting(box);
    return box.exec() == QMessageBox::Yes;
}

std::string QtHost::AskText(const std::string& prompt, const std::string& title,
                            const std::string& defaultText) {
    OpeningModal();
    ModalScope scope(modalDepth_);
    QInputDialog dialog(DialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQString(title));
    dialog.setLabelText(ToQString(prompt));
    dialog.setTextValue(ToQString(defaultText));
    // The prompt's layout keeps the dialog at the size of what it holds: the width goes to
    // its label, less the layout's margins.
    if (auto* label = dialog.findChild<QLabel*>()) {
        const int line = label->fontMetrics().size(0, label->text()).width();
        label->setWordWrap(line > kWidestPromptLine);
        label->setMinimumWidth(std::max(WholeTitleWidth(dialog.windowTitle()) - kPromptMargins,
                                        std::min(line, kWidestPromptLine)));
    }
    WorkWhileWaiting(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return "";
    }
    return dialog.textValue().toStdString();
}

bool QtHost::FileExists(const std::string& name) {
    if (IsBareName(name)) {
        const auto found = FindNoCase(directory_, name);
        return found && CountsAsFile(*found);
    }
    return CountsAsFile(std::filesystem::path(name));
}

bool QtHost::DeleteFile(const std::string& name) {
    std::error_code error;
    return std::filesystem::remove(Locate(name), error);
}

bool QtHost::StartProgram(const std::string& path, ShowStyle style) {
    QProcess process;
    process.setProgram(ToQString(path));
#ifdef Q_OS_WIN
    process.setCreateProcessArgumentsModifier([style](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow =
            style == ShowStyle::MinimizedFocus ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    });
#else
    (void)style;  // the desktop decides how a new window opens
#endif
    return process.startDetached();
}

double QtHost::CurrentTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return ToOleDate(
        {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()});
}

std::string QtHost::ComputerName() {
    return QSysInfo::machineHostName().toStdString();
}

std::string QtHost::DateToText(double time) {
    return dates_.Write(time);
}

PictureHandle QtHost::LoadPictureFile(const std::string& name) {
    // Read through the file seam as bytes: a class folder's name need not be text (a share
    // mounted with a Windows code page), and the path is never turned into one.
    std::string bytes;
    if (ReadWhole(Locate(name), bytes, kLargestPicture) != FileStep::Done) {
        return nullptr;
    }
    const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return Shown(QImage::fromData(data));
}

PictureHandle QtHost::LoadPictureBytes(const std::vector<uint8_t>& bytes) {
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    return Shown(QImage::fromData(data));
}

void QtHost::EndProgram() {
    if (ended_) {
        return;
    }
    ended_ = true;
    QCoreApplication::quit();
}
