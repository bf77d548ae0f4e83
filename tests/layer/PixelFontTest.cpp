#include "ui/widgets/FormControls.h"
#include "ui/widgets/PixelFont.h"

#include <QLabel>
#include <QTest>

// The table's labels are measured without asking the labels themselves: LabelSize stands in
// for QLabel::sizeHint(), and FitFont picks the letter spacing from the text's metrics and
// a few checks instead of trying every spacing. Both must give what the labels would.
class PixelFontTest : public QObject {
    Q_OBJECT

    // The width a label with this font gives itself, asked of a label.
    static int LabelHintWidth(const QFont &font, const QString &text)
    {
        QLabel label(text);
        label.setFont(font);
        return label.sizeHint().width();
    }

    static void AddTexts()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        // The layout's labels and rooms, then rooms just short of a text, far too small and
        // wide enough for it.
        QTest::newRow("Total Hands Played:") << "Total Hands Played:" << 116;
        QTest::newRow("Hands Played Correctly:") << "Hands Played Correctly:" << 137;
        QTest::newRow("Accuracy:") << "Accuracy:" << 58;
        QTest::newRow("Show Running Count?") << "Show Running Count?" << 127;
        QTest::newRow("Hint?") << "Hint?" << 31;
        QTest::newRow("Timer Value (sec):") << "Timer Value (sec):" << 104;
        QTest::newRow("Timer Mode On?") << "Timer Mode On?" << 94;
        QTest::newRow("The current") << "The current" << 71;
        QTest::newRow("short by one") << "Hands Played Correctly:" << -1;
        QTest::newRow("short by a tenth") << "Show Running Count?" << -10;
        QTest::newRow("far too small") << "Total Hands Played:" << 20;
        QTest::newRow("room to spare") << "Hint?" << 200;
        QTest::newRow("one letter") << "W" << -1;
    }

    // Rooms of 0 or less are measured from the text's own width in the bold font.
    static int Room(const QString &text, int room)
    {
        const QFont bold = PixelFont(QStringLiteral("MS Sans Serif"), 11, true);
        return room > 0 ? room : LabelHintWidth(bold, text) + room;
    }

private slots:
    void labelSizeIsTheLabelsOwn_data() { AddTexts(); }

    void labelSizeIsTheLabelsOwn()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        for (QFont font : {PixelFont(QStringLiteral("MS Sans Serif"), 11, true), PixelFont(QStringLiteral("MS Sans Serif"), 13),
                           PixelFont(QStringLiteral("Tahoma"), 24, true, true), CondensedFont(PixelFont(QStringLiteral("MS Sans Serif"), 11))}) {
            font = FitFont(font, text, Room(text, room));
            QLabel label(text);
            label.setFont(font);
            QCOMPARE(LabelSize(font, text), label.sizeHint());
        }
    }

    // A label made for the table, under a parent with the window's font, is as large as it
    // would make itself.
    void madeLabelsAreSizedAsTheyWouldSizeThemselves_data() { AddTexts(); }

    void madeLabelsAreSizedAsTheyWouldSizeThemselves()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        QWidget parent;
        parent.setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
        auto *label = FormControls::MakeLabel<QLabel>(&parent, "label", text, 0, 0, Room(text, room));
        QCOMPARE(label->size(), label->sizeHint());
    }

    // The spacing chosen is the widest from 99 % down to 81 % with which the label fits its
    // room, as trying them all in turn finds; a text that fits keeps its font as it was.
    void fitFontChoosesTheWidestSpacingThatFits_data() { AddTexts(); }

    void fitFontChoosesTheWidestSpacingThatFits()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        const QFont font = PixelFont(QStringLiteral("MS Sans Serif"), 11, true);
        const int fitRoom = Room(text, room);
        const QFont fitted = FitFont(font, text, fitRoom);
        if (LabelHintWidth(font, text) <= fitRoom) {
            QCOMPARE(fitted, font);
            return;
        }
        int widest = 81;
        for (int percent = 99; percent > 81; --percent) {
            QFont tried = font;
            tried.setLetterSpacing(QFont::PercentageSpacing, percent);
            if (LabelHintWidth(tried, text) <= fitRoom) {
                widest = percent;
                break;
            }
        }
        QCOMPARE(fitted.letterSpacingType(), QFont::PercentageSpacing);
        QCOMPARE(int(fitted.letterSpacing()), widest);
    }
};

QTEST_MAIN(PixelFontTest)
#include "PixelFontTest.moc"
