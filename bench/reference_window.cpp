// The yardstick of the screen benchmark: a minimal Qt Widgets program that shows the same
// sign-in prompt and then a window of the same controls, and does on each click what the user
// sees the program do, with plain widgets and no model of its own:
//   Command16  lists ENTRIES made-up protocol lines into a QListWidget with uniform item sizes;
//   Command17  hides and empties the list;
//   Command9   hides the list (keeping its lines), decodes the next ts<n>.jpg and shows it, shows
//              the answer buttons, steps the progress bar and the question number;
//   Command1-8 append the answer's record (of the program's fields and size) to the answer
//              journal Answers.DAT under its lock, synced and closed, then hide the answer
//              buttons, show Command9 again and turn the window red or green as the program
//              does for the first button on the bundled sample (the only answer that the
//              benchmark gives): right at question 5 alone.
//
//   reference_window ENTRIES      (run in a folder that holds ts1.jpg … ts10.jpg)
#include <QApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSysInfo>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "form/Form.h"
#include "host/OleDate.h"
#include "qt/Appearance.h"
#include "qt/ProgramStyle.h"
#include "qt/Translation.h"
#include "storage/AnswerJournal.h"
#include "storage/PlatformFile.h"

namespace {

// The question of the bundled sample whose right answer is the first button.
constexpr int kFirstButtonRight = 5;

QString Text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect Pixels(const TwipsRect& place) {
    return {place.left / kTwipsPerPixel, place.top / kTwipsPerPixel, place.width / kTwipsPerPixel,
            place.height / kTwipsPerPixel};
}

void Paint(QWidget* widget, const std::optional<VbColor>& back,
           const std::optional<VbColor>& fore) {
    QPalette palette = widget->palette();
    if (back && ToQColor(*back).isValid()) {
        palette.setColor(widget->backgroundRole(), ToQColor(*back));
        widget->setAutoFillBackground(true);
    }
    if (fore && ToQColor(*fore).isValid()) {
        palette.setColor(QPalette::WindowText, ToQColor(*fore));
    }
    widget->setPalette(palette);
}

class ReferenceWindow : public QMainWindow {
  public:
    explicit ReferenceWindow(int entries) : entries_(entries), form_(DesignedForm()) {
        setWindowTitle(Text(form_.Caption));
        for (const MenuItem* item : form_.Menu()) {
            menuBar()->addAction(Text(item->Caption));
        }
        auto* client = new QWidget;
        client->setFixedSize(form_.ClientPlace.width / kTwipsPerPixel,
                             form_.ClientPlace.height / kTwipsPerPixel);
        client->setAutoFillBackground(true);
        setCentralWidget(client);
        SetBackground(kGreen);
        for (const Control* control : form_.Controls()) {
            Make(*control);
        }
        // The first in control order in front, labels and shapes behind all.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            (*it)->raise();
        }
        for (QWidget* widget : order_) {
            if (qobject_cast<QLabel*>(widget) || widget->objectName().startsWith("Shape")) {
                widget->lower();
            }
        }
        Widget("Command10")->hide();
        Widget("Command11")->hide();
        const TwipsRect& place = form_.ClientPlace;
        setGeometry(place.left / kTwipsPerPixel,
                    place.top / kTwipsPerPixel - menuBar()->sizeHint().height(), client->width(),
                    client->height() + menuBar()->sizeHint().height());
        setFixedSize(size());
    }

  private:
    QWidget* Widget(const char* name) const { return widgets_.at(name); }

    void Make(const Control& control) {
        QWidget* parent = centralWidget();
        QPoint origin;
        if (!control.Container.empty()) {
            parent = widgets_.at(std::string(control.Container));
            origin = control.Container == "Picture1" ? QPoint(2, 2) : QPoint();
        }
        QWidget* widget = nullptr;
        switch (control.Kind) {
            case ControlKind::Button: {
                auto* button = new QPushButton(Text(control.Caption), parent);
                connect(button, &QPushButton::clicked, this,
                        [this, name = std::string(control.Name)] { Clicked(name); });
                widget = button;
                break;
            }
            case ControlKind::TextBox: {
                auto* box = new QLineEdit(Text(control.Text), parent);
                if (!control.PasswordChar.empty()) {
                    box->setEchoMode(QLineEdit::Password);
                }
                widget = box;
                break;
            }
            case ControlKind::Label: {
                auto* label = new QLabel(Text(control.Caption), parent);
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget = label;
                break;
            }
            case ControlKind::ListBox: {
                list_ = new QListWidget(parent);
                list_->setUniformItemSizes(true);
                widget = list_;
                break;
            }
            case ControlKind::PictureBox: {
                auto* box = new QFrame(parent);
                box->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
                picture_ = new QLabel(box);
                picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                picture_->setGeometry(box->contentsRect());
                widget = box;
                break;
            }
            case ControlKind::Frame:
                widget = new QGroupBox(Text(control.Caption), parent);
                break;
            case ControlKind::Shape: {
                auto* shape = new QFrame(parent);
                shape->setFrameStyle(QFrame::Box | QFrame::Plain);
                widget = shape;
                break;
            }
            case ControlKind::ProgressBar:
                progress_ = new QProgressBar(parent);
                progress_->setRange(0, 10);
                progress_->setValue(0);
                progress_->setTextVisible(false);
                widget = progress_;
                break;
            case ControlKind::OptionButton:  // the test editor's; the main window has none
            case ControlKind::Timer:
                return;
        }
        widget->setObjectName(Text(std::string(control.Name)));
        widget->setFont(ControlFont(control.Font));
        widget->setGeometry(Pixels(control.Place).translated(origin));
        if (control.Kind == ControlKind::PictureBox) {
            picture_->setGeometry(static_cast<QFrame*>(widget)->contentsRect());
        }
        Paint(widget, control.BackColor, control.ForeColor);
        widget->setVisible(control.Visible);
        widgets_[std::string(control.Name)] = widget;
        order_.push_back(widget);
    }

    void SetBackground(VbColor colour) {
        if (colour == shownColour_) {
            return;  // drawn again only when the colour changes
        }
        shownColour_ = colour;
        QPalette palette = centralWidget()->palette();
        palette.setColor(QPalette::Window, ToQColor(colour));
        centralWidget()->setPalette(palette);
    }

    void Clicked(const std::string& name) {
        if (name == "Command16") {
            List();
        } else if (name == "Command17") {
            Widget("Command17")->hide();
            Widget("Command16")->show();
            list_->hide();
            list_->clear();
        } else if (name == "Command9") {
            Next();
        } else if (name.size() == 8 && name.starts_with("Command")) {
            Answer();
        }
    }

    void List() {
        QStringList lines;
        lines.reserve(2 * entries_ + 1);
        lines.append(QStringLiteral("Протокол тестирования"));
        for (int i = 1; i <= entries_; ++i) {
            lines.append(QString(45, QLatin1Char('_')));
            lines.append(QString::number(i) +
                         QStringLiteral(".  Иванов Петр   Оценка-4    31.12.2026 14:05:09"));
        }
        list_->show();
        list_->addItems(lines);
        Widget("Command17")->show();
        Widget("Command16")->hide();
    }

    void Next() {
        list_->hide();
        Widget("Command17")->hide();
        Widget("Command16")->show();
        ++question_;
        QImageReader reader(QStringLiteral("ts%1.jpg").arg(question_));
        picture_->setPixmap(QPixmap::fromImage(reader.read()));
        for (const char* button : {"Command1", "Command2", "Command3", "Command4", "Command5",
                                   "Command6", "Command7", "Command8"}) {
            Widget(button)->show();
        }
        Widget("Command9")->hide();
        static_cast<QPushButton*>(Widget("Command9"))->setText(QStringLiteral("Далее"));
        Widget("Label1")->show();
        Widget("Text1")->show();
        Widget("Text2")->hide();
        Widget("Label4")->hide();
        static_cast<QLineEdit*>(Widget("Text1"))->setText(QString::number(question_));
        progress_->setValue(question_);
    }

    // The answer as the program journals it: a record of the same fields (the sample's buttons
    // are lettered А to З), appended at the journal's end under the lock that the program
    // takes, synced and closed.
    void Journal() {
        JournalEntry entry;
        entry.student = "Иванов Петр";
        entry.question = question_;
        entry.answer = "А";
        entry.right = question_ == kFirstButtonRight;
        entry.rightAnswer = entry.right ? "А" : "Б";
        entry.seconds = 1;
        entry.computer = computer_;
        entry.keyId = std::string(16, '0');
        const QDateTime now = QDateTime::currentDateTime();
        const QDate day = now.date();
        const QTime time = now.time();
        entry.stamp = ToOleDate(
            {day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()});
        const std::string record = EncodeAnswerRecord(exam_, entry);
        const int fd = ::open("Answers.DAT", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            return;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = static_cast<off_t>(PlatformFile::kLockOffset);
        lock.l_len = 1;
        struct stat info {};
        if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0 && ::fstat(fd, &info) == 0 &&
            ::pwrite(fd, record.data(), record.size(), info.st_size) >= 0) {
            ::fsync(fd);
        }
        ::close(fd);
    }

    void Answer() {
        Journal();
        for (const char* button : {"Command1", "Command2", "Command3", "Command4", "Command5",
                                   "Command6", "Command7", "Command8"}) {
            Widget(button)->hide();
        }
        Widget(question_ == 10 ? "Command10" : "Command9")->show();
        SetBackground(question_ == kFirstButtonRight ? kGreen : kRed);
    }

    int entries_;
    Form form_;
    int question_ = 0;
    std::optional<VbColor> shownColour_;
    std::uint64_t exam_ = NewExamId();
    std::string computer_ = QSysInfo::machineHostName().toStdString();
    std::map<std::string, QWidget*> widgets_;
    std::vector<QWidget*> order_;
    QListWidget* list_ = nullptr;
    QLabel* picture_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    QApplication::setQuitOnLastWindowClosed(false);
    LoadRussianTranslation(app);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 0;

    QInputDialog prompt;
    prompt.setInputMode(QInputDialog::TextInput);
    prompt.setWindowTitle(QStringLiteral("Вход в тестирующую программу"));
    prompt.setLabelText(QStringLiteral("Введите фамилию и имя"));
    prompt.setTextValue(QStringLiteral("Иванов Петр"));
    prompt.exec();

    ReferenceWindow window(entries);
    window.show();
    return QApplication::exec();
}
