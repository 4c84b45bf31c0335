// Draws the question pictures ts1.jpg .. ts10.jpg of the sample test.
//
//   sample_pictures OUTPUT_FOLDER REGULAR_FONT.ttf BOLD_FONT.ttf
//
// The fonts are given as files so that the pictures look the same on every machine. The
// program fails, and writes no picture, when a character has no glyph in the font or a text
// does not fit its place: a picture with a box for a letter or a cut answer is worse than none.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "sample/SampleQuestions.h"

namespace {

// The picture box shows pictures unscaled and is a little larger than this on the inside.
constexpr int kWidth = 600;
constexpr int kHeight = 330;

constexpr int kMargin = 20;
constexpr QRect kTitleBand{0, 0, kWidth, 46};
constexpr QRect kQuestionArea{kMargin, 58, kWidth - 2 * kMargin, 74};
constexpr int kAnswersTop = 142;
constexpr int kRowHeight = 44;
constexpr int kColumnWidth = (kWidth - 2 * kMargin) / 2;
constexpr int kBadgeSize = 32;
constexpr int kTextGap = 10;

const QColor kInk{0x1c, 0x1c, 0x1c};
const QColor kSchoolBlue{0x2b, 0x57, 0x97};
const QColor kBandFill{0xe6, 0xee, 0xf8};
const QColor kRule{0xd4, 0xdc, 0xe6};

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct Fonts {
    QFont title, subject, question, letter, answer;
};

QString LoadFamily(const char* file) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        throw std::runtime_error(std::string("cannot load the font file ") + file);
    }
    return families.first();
}

QFont MakeFont(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoFontMerging);  // a missing glyph must not come from elsewhere
    return font;
}

void RequireGlyphs(const QFont& font, const QString& text) {
    const QRawFont raw = QRawFont::fromFont(font);
    for (const char32_t c : text.toUcs4()) {
        if (!raw.supportsCharacter(c)) {
            throw std::runtime_error("the font " + raw.familyName().toStdString() +
                                     " has no glyph for \"" + text.toStdString() + "\"");
        }
    }
}

// Draws one line of text left-aligned and vertically centred in `area`, after checking that
// every glyph exists and that the text fits.
void DrawLine(QPainter& painter, const QFont& font, const QRect& area, const QString& text,
              Qt::Alignment align = Qt::AlignLeft) {
    RequireGlyphs(font, text);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) > area.width() || metrics.height() > area.height()) {
        throw std::runtime_error("\"" + text.toStdString() + "\" does not fit its place");
    }
    painter.setFont(font);
    painter.drawText(area, static_cast<int>(align | Qt::AlignVCenter), text);
}

void DrawQuestionText(QPainter& painter, const QFont& font, const QString& text) {
    RequireGlyphs(font, text);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    const QRect needed = QFontMetrics(font).boundingRect(kQuestionArea, flags, text);
    if (needed.height() > kQuestionArea.height() || needed.width() > kQuestionArea.width()) {
        throw std::runtime_error("the question \"" + text.toStdString() + "\" does not fit");
    }
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(kQuestionArea, flags, text);
}

void DrawTitle(QPainter& painter, const Fonts& fonts, int number, const QString& subject) {
    painter.fillRect(kTitleBand, kBandFill);
    painter.fillRect(QRect(0, kTitleBand.bottom() - 2, kWidth, 3), kSchoolBlue);
    const QRect inner = kTitleBand.adjusted(kMargin, 0, -kMargin, -3);
    painter.setPen(kSchoolBlue);
    DrawLine(painter, fonts.title, inner, QStringLiteral("Вопрос %1").arg(number));
    DrawLine(painter, fonts.subject, inner, subject, Qt::AlignRight);
}

// Answers run down the left column (А to Г), then down the right one (Д to З).
void DrawAnswer(QPainter& painter, const Fonts& fonts, int index, const QString& answer) {
    const int column = index / 4;
    const int row = index % 4;
    const QRect cell(kMargin + column * kColumnWidth, kAnswersTop + row * kRowHeight, kColumnWidth,
                     kRowHeight);
    const QRect badge(cell.left(), cell.top() + (kRowHeight - kBadgeSize) / 2, kBadgeSize,
                      kBadgeSize);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kSchoolBlue);
    painter.drawRoundedRect(badge, 6, 6);
    painter.setPen(Qt::white);
    DrawLine(painter, fonts.letter, badge, Text(SampleLetters()[index]), Qt::AlignHCenter);

    const QRect textArea(badge.right() + 1 + kTextGap, cell.top(),
                         cell.width() - kBadgeSize - 2 * kTextGap, kRowHeight);
    painter.setPen(kInk);
    DrawLine(painter, fonts.answer, textArea, answer);
}

QImage DrawQuestion(const Fonts& fonts, int number, const SampleQuestion& question) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    DrawTitle(painter, fonts, number, Text(question.subject));
    DrawQuestionText(painter, fonts.question, Text(question.text));
    painter.setPen(kRule);
    painter.drawLine(kMargin, kAnswersTop - 6, kWidth - kMargin, kAnswersTop - 6);
    for (int i = 0; i < 8; ++i) {
        DrawAnswer(painter, fonts, i, Text(question.answers[i]));
    }
    painter.setPen(kRule);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, kWidth - 1, kHeight - 1);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER REGULAR_FONT.ttf BOLD_FONT.ttf\n", argv[0]);
        return 2;
    }
    // Nothing is shown: the pictures are drawn in memory, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const QString regular = LoadFamily(argv[2]);
        const QString bold = LoadFamily(argv[3]);
        const Fonts fonts{MakeFont(bold, 22, true), MakeFont(regular, 15, false),
                          MakeFont(bold, 19, true), MakeFont(bold, 17, true),
                          MakeFont(regular, 17, false)};

        std::vector<QImage> images;
        for (int n = 1; n <= static_cast<int>(kSampleQuestions.size()); ++n) {
            images.push_back(DrawQuestion(fonts, n, kSampleQuestions[n - 1]));
        }
        const QString folder = QString::fromLocal8Bit(argv[1]);
        for (int n = 1; n <= static_cast<int>(images.size()); ++n) {
            const QString path = folder + QStringLiteral("/ts%1.jpg").arg(n);
            if (!images[n - 1].save(path, "JPEG", 92)) {
                throw std::runtime_error("cannot write " + path.toStdString());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sample_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
