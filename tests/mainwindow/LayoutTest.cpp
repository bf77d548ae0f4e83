// The main window as it opens: every control where the layout puts it, the menu tree, the
// state after start-up, how the layout follows a wider window, and that no text is clipped.

#include "card/Card.h"
#include "coach/Blackjack.h"
#include "platform/JpegImage.h"
#include "ui/TablePixels.h"
#include "ui/Unit1.h"
#include "ui/widgets/ClickLabel.h"
#include "ui/widgets/Timer.h"
#include "ui/windows/About.h"

#include "ScriptedRandom.h"

#include "ModalPoller.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum Anchor { Left, Right, Stretch };

QString TextOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(widget))
        return field->text();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return spin->text();
    if (const auto *card = qobject_cast<const TCard *>(widget))
        return card->PictureName();
    return QString();
}

QString WithoutAmpersand(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The design's table, in stacking order.
const QStringList StackingOrder = {
    QStringLiteral("Image1"), QStringLiteral("Card1"), QStringLiteral("Card2"), QStringLiteral("Card4"),
    QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label4"), QStringLiteral("lblCount"),
    QStringLiteral("Label3"), QStringLiteral("lblCorrect"), QStringLiteral("lblShowRunningCount"),
    QStringLiteral("lblHint"), QStringLiteral("Card3"), QStringLiteral("lblTimerValue"), QStringLiteral("Label5"),
    QStringLiteral("btnHit"), QStringLiteral("btnStand"), QStringLiteral("btnDouble"), QStringLiteral("btnSplit"),
    QStringLiteral("edtTotalHandsPlayed"), QStringLiteral("edtHandsPlayedCorrectly"), QStringLiteral("edtAccuracy"),
    QStringLiteral("grid"), QStringLiteral("cbxHint"), QStringLiteral("cbxShowRunningCount"),
    QStringLiteral("SpinEdit1"), QStringLiteral("cbxTimerMode")};

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void stackingOrder();
    void tabOrderAndFirstFocus();
    void menuTree();
    void accessKeysAreDistinct();

    void startUpState();
    void startUpClearsEveryDrillFlag();
    void gridShape();
    void gridCells();

    void wideningMovesOnlyTheAnchoredControls();
    void textsAreNotClipped();
    void countLabelGrowsForLongCounts();
    void handLabelsFitTheirCell();
    void tablePictureAndWindowColour();

    void accessibleNames_data();
    void accessibleNames();
    void gridCellsAreReadable_data();
    void gridCellsAreReadable();

    void aboutOpensTheOneBox_data();
    void aboutOpensTheOneBox();

private:
    QWidget *Control(const QString &name) const;
    int Grow() const { return m_form->centralWidget()->width() - TForm1::DesignClientWidth; }

    QTemporaryDir m_folder;
    TScriptedRandom *m_random = nullptr;   // m_form's
    std::unique_ptr<TForm1> m_form;
};

void LayoutTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void LayoutTest::init()
{
    auto random = std::make_unique<TScriptedRandom>(7);
    m_random = random.get();
    m_form = std::make_unique<TForm1>(TConfigLocation::In(m_folder.path()), std::move(random));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void LayoutTest::cleanup()
{
    m_form.reset();
}

QWidget *LayoutTest::Control(const QString &name) const
{
    return m_form->centralWidget()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
}

void LayoutTest::controls_data()
{
    // Position and size at the design's client width; the rows for labels that size
    // themselves give the room the layout gives them. "*" skips the text (dealt cards).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shown");

    auto row = [](const char *name, QRect design, Anchor anchor, bool autoSize, const QString &text, bool shown) {
        QTest::newRow(name) << QString::fromLatin1(name) << design << int(anchor) << autoSize << text << shown;
    };
    row("Card1", {221, 232, 71, 96}, Left, false, QStringLiteral("*"), true);
    row("Card2", {261, 232, 71, 96}, Left, false, QStringLiteral("*"), true);
    row("Card4", {223, 80, 71, 96}, Left, false, QStringLiteral("STD1"), true);
    row("Label1", {360, 80, 116, 13}, Right, true, QStringLiteral("Total Hands Played:"), true);
    row("Label2", {339, 112, 137, 13}, Right, true, QStringLiteral("Hands Played Correctly:"), true);
    row("Label4", {418, 144, 58, 13}, Right, true, QStringLiteral("Accuracy:"), true);
    row("lblCount", {32, 120, 71, 26}, Left, true, QStringLiteral("The current count is: 0"), true);
    row("Label3", {168, 8, 193, 29}, Stretch, true, QStringLiteral("Tablewit "), true);
    row("lblCorrect", {213, 264, 123, 37}, Left, true, QStringLiteral("Correct!"), false);
    row("lblShowRunningCount", {48, 88, 127, 13}, Left, true, QStringLiteral("Show Running Count?"), true);
    row("lblHint", {56, 385, 31, 13}, Left, true, QStringLiteral("Hint?"), true);
    row("Card3", {263, 80, 71, 96}, Left, false, QStringLiteral("*"), true);
    row("lblTimerValue", {40, 272, 104, 13}, Left, true, QStringLiteral("Timer Value (sec):"), false);
    row("Label5", {56, 240, 94, 13}, Left, true, QStringLiteral("Timer Mode On?"), true);
    row("btnHit", {117, 344, 75, 25}, Left, false, QStringLiteral("&Hit"), true);
    row("btnStand", {197, 344, 75, 25}, Left, false, QStringLiteral("&Stand"), true);
    row("btnDouble", {277, 344, 75, 25}, Left, false, QStringLiteral("&Double"), true);
    row("btnSplit", {357, 344, 75, 25}, Left, false, QStringLiteral("S&plit"), true);
    row("edtTotalHandsPlayed", {480, 72, 57, 24}, Right, false, QString(""), true);
    row("edtHandsPlayedCorrectly", {480, 104, 57, 24}, Right, false, QString(""), true);
    row("edtAccuracy", {480, 136, 57, 24}, Right, false, QString(""), true);
    row("grid", {38, 408, 473, 57}, Left, false, QString(""), true);
    row("cbxHint", {40, 384, 17, 17}, Left, false, QString(""), true);
    row("cbxShowRunningCount", {32, 88, 17, 17}, Left, false, QString(""), true);
    row("SpinEdit1", {40, 288, 57, 22}, Left, false, QStringLiteral("2"), false);
    row("cbxTimerMode", {40, 240, 17, 17}, Left, false, QString(""), true);
}

void LayoutTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, design);
    QFETCH(int, anchor);
    QFETCH(bool, autoSize);
    QFETCH(QString, text);
    QFETCH(bool, shown);

    QWidget *control = Control(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    const int grow = Grow();
    const QRect actual = control->geometry();

    if (text != QLatin1String("*"))
        QCOMPARE(TextOf(control), text);
    QCOMPARE(control->isVisible(), shown);
    QCOMPARE(actual.top(), design.top());

    if (!autoSize) {
        QRect expected = design;
        if (anchor == Right)
            expected.translate(grow, 0);
        QCOMPARE(actual, expected);
        return;
    }

    auto *label = qobject_cast<QLabel *>(control);
    QVERIFY(label != nullptr);
    if (label->wordWrap()) {
        // Wrapped labels keep their width and grow downwards to hold their text.
        const int width = design.width() + (anchor == Stretch ? grow : 0);
        QCOMPARE(actual.left(), design.left());
        QCOMPARE(actual.width(), width);
        QVERIFY(actual.height() >= design.height());
        QVERIFY(actual.height() >= label->heightForWidth(width));
        return;
    }
    // The hidden flash is sized to its text each time it shows (noTextIsClipped), and it lies
    // over the cards, so it may run past its box.
    if (name == QLatin1String("lblCorrect")) {
        QCOMPARE(actual.topLeft(), design.topLeft());
        return;
    }
    // The others are as wide as their text, and no wider than the layout's box.
    QVERIFY(actual.width() >= label->sizeHint().width());
    QVERIFY(actual.height() >= label->sizeHint().height());
    QVERIFY2(actual.width() <= design.width(), qPrintable(QString::number(actual.width())));
    if (anchor == Right)
        QCOMPARE(actual.left() + actual.width(), design.left() + design.width() + grow);
    else
        QCOMPARE(actual.left(), design.left());
}

void LayoutTest::stackingOrder()
{
    // Each later widget lies above the earlier ones: children() lists them bottom to top.
    QStringList actual;
    for (QObject *child : m_form->centralWidget()->children()) {
        if (child->isWidgetType() && StackingOrder.contains(child->objectName()))
            actual << child->objectName();
    }
    QCOMPARE(actual, StackingOrder);
}

void LayoutTest::tabOrderAndFirstFocus()
{
    const QStringList expected = {
        QStringLiteral("btnHit"), QStringLiteral("btnStand"), QStringLiteral("btnDouble"), QStringLiteral("btnSplit"),
        QStringLiteral("edtTotalHandsPlayed"), QStringLiteral("edtHandsPlayedCorrectly"), QStringLiteral("edtAccuracy"),
        QStringLiteral("grid"), QStringLiteral("cbxHint"), QStringLiteral("cbxShowRunningCount"),
        QStringLiteral("SpinEdit1"), QStringLiteral("cbxTimerMode")};

    QCOMPARE(m_form->focusWidget(), m_form->btnHit);

    QStringList chain;
    QWidget *widget = m_form->btnHit;
    do {
        if (widget->parentWidget() == m_form->centralWidget() && (widget->focusPolicy() & Qt::TabFocus))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != m_form->btnHit);
    QCOMPARE(chain, expected);

    // Nothing drawn on the table takes the focus.
    for (const QString &name : StackingOrder) {
        if (!expected.contains(name))
            QVERIFY2(!(Control(name)->focusPolicy() & Qt::TabFocus), qPrintable(name));
    }
}

void LayoutTest::menuTree()
{
    // The whole tree as text: object name, caption and tick of every entry.
    QStringList tree;
    for (QAction *top : m_form->MainMenu1->actions()) {
        QMenu *menu = top->menu();
        QVERIFY(menu != nullptr);
        tree << menu->objectName() + QLatin1Char(' ') + menu->title();
        for (QAction *item : menu->actions()) {
            QVERIFY2(!item->isSeparator(), "no separators");
            QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->text()));
            tree << QStringLiteral("  ") + item->objectName() + QLatin1Char(' ') + item->text()
                    + (item->isChecked() ? QStringLiteral(" [ticked]") : QString());
        }
    }
    const QStringList expected = {
        QStringLiteral("Game1 &Game"),
        QStringLiteral("  mnuGameResetRunningCount Reset &Running Count"),
        QStringLiteral("  Reset1 Reset &Hand Statistics"),
        QStringLiteral("  mnuGameShowSoftHandsOnly Show &Soft Hands Only"),
        QStringLiteral("  mnuGameShowPairsOnly Show &Pairs Only"),
        QStringLiteral("  mnuGameExit E&xit"),
        QStringLiteral("  mnuGameRules Ru&les..."),   // after the classic entries
        QStringLiteral("  mnuGameDealFromShoe &Deal from a Shoe"),
        QStringLiteral("  mnuGameShoeSettings Shoe S&ettings..."),
        QStringLiteral("Report1 &Report"),
        QStringLiteral("  mnuReportShowReport &Show Report"),
        QStringLiteral("  mnuReportResetReport &Reset Report"),
        // Beyond the design, after its entries: the chart and the saved progress.
        QStringLiteral("  mnuReportShowChart Show &Chart..."),
        QStringLiteral("  mnuReportShowProgress Show &Progress..."),
        QStringLiteral("  mnuReportResetProgress Reset Pro&gress..."),
        QStringLiteral("Lessons1 &Lessons"),
        QStringLiteral("  mnuLesson1 Lesson &1"),
        QStringLiteral("  mnuLesson2 Lesson &2"),
        QStringLiteral("  mnuLesson3 Lesson &3"),
        QStringLiteral("  mnuLesson4 Lesson &4"),
        QStringLiteral("  mnuLesson5 Lesson &5"),
        QStringLiteral("  mnuLessonDrillMistakes &Drill My Mistakes"),   // after the classic entries
        QStringLiteral("  mnuLessonCountDown &Count Down a Deck..."),
        QStringLiteral("Mode1 &Mode"),
        QStringLiteral("  mnuTimedModeOn Timed Mode &On"),
        QStringLiteral("  mnuTimedModeOff Timed Mode O&ff (Default) [ticked]"),
        QStringLiteral("Help1 H&elp"),
        QStringLiteral("  mnuHelpHelp &Help..."),
        QStringLiteral("  About1 &About..."),
    };
    QCOMPARE(tree, expected);
}

void LayoutTest::accessKeysAreDistinct()
{
    auto key = [](const QString &caption) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at < 0 || at + 1 >= caption.size() ? QChar() : caption.at(at + 1).toUpper();
    };
    // Alt with a letter opens a top-level menu or presses a button: one letter, one target.
    QString window;
    for (QAction *top : m_form->MainMenu1->actions())
        window += key(top->text());
    for (QPushButton *button : {m_form->btnHit, m_form->btnStand, m_form->btnDouble, m_form->btnSplit})
        window += key(button->text());
    QCOMPARE(window, QStringLiteral("GRLMEHSDP"));

    for (QAction *top : m_form->MainMenu1->actions()) {
        QString keys;
        for (QAction *item : top->menu()->actions()) {
            const QChar letter = key(item->text());
            QVERIFY2(!letter.isNull() && !keys.contains(letter), qPrintable(item->text()));
            keys += letter;
        }
    }
}

void LayoutTest::startUpState()
{
    TForm1 &form = *m_form;
    QVERIFY(!Coach.isNull());
    QCOMPARE(Coach->parent(), &form);
    QCOMPARE(Coach->gCount, 0);
    QCOMPARE(Coach->gCorrect, 0);
    QCOMPARE(Coach->gIncorrect, 0);
    QVERIFY(Coach->MistakeLog().isEmpty());

    QCOMPARE(form.windowTitle(), QStringLiteral("Tablewit"));
    QVERIFY(form.cbxHint->isChecked());
    QVERIFY(form.grid->isVisible());
    QVERIFY(form.cbxShowRunningCount->isChecked());
    QVERIFY(form.lblCount->isVisible());
    QCOMPARE(form.lblCount->text(), QStringLiteral("The current count is: 0"));
    QVERIFY(!form.cbxTimerMode->isChecked());

    QCOMPARE(form.edtTotalHandsPlayed->text(), QString());
    QCOMPARE(form.edtHandsPlayedCorrectly->text(), QString());
    QCOMPARE(form.edtAccuracy->text(), QString());

    QVERIFY(!form.lblCorrect->isVisible());
    QVERIFY(!form.lblTimerValue->isVisible());
    QVERIFY(!form.SpinEdit1->isVisible());

    // What the field does with what is typed into it: tests/drill/TimerFieldTest.cpp.
    QCOMPARE(form.SpinEdit1->text(), QStringLiteral("2"));
    QVERIFY(!form.Timer1->Enabled());
    QCOMPARE(form.Timer1->Interval(), 350);
    QVERIFY(!form.Timer2->Enabled());
    QCOMPARE(form.Timer2->Interval(), 2000);

    QVERIFY(form.Card4->ShowDeck());
    QCOMPARE(form.Card4->DeckType(), TDecks::Standard1);
    for (QPushButton *button : {form.btnHit, form.btnStand, form.btnDouble})
        QVERIFY(button->isEnabled());
    QCOMPARE(form.btnSplit->isEnabled(), form.Card1->Value() == form.Card2->Value());

    // The first hand is on the table with its hint row.
    QCOMPARE(form.grid->item(1, 0)->text(), TBlackjack::HandLabel(form.Card1->Value(), form.Card2->Value()));
    for (int column = 1; column <= 10; ++column) {
        QVERIFY(!form.grid->item(1, column)->text().isEmpty());
        QCOMPARE(form.grid->item(1, column)->text(), Coach->Hints[std::size_t(column + 1)]);
    }
}

void LayoutTest::startUpClearsEveryDrillFlag()
{
    SoftHandsOnly = PairsOnly = Lesson1 = Lesson2 = Lesson3 = Lesson4 = Lesson5 = TimedMode = true;
    const TForm1 form(TConfigLocation::In(m_folder.path()), std::make_unique<TScriptedRandom>(7));
    for (bool flag : {SoftHandsOnly, PairsOnly, Lesson1, Lesson2, Lesson3, Lesson4, Lesson5, TimedMode})
        QVERIFY(!flag);
    // The first hand was dealt with the flags already cleared: 2 to 13 may come first.
    QCOMPARE(form.btnSplit->isEnabled(), form.Card1->Value() == form.Card2->Value());
}

void LayoutTest::gridShape()
{
    QTableWidget *grid = m_form->grid;
    QCOMPARE(grid->columnCount(), 11);
    QCOMPARE(grid->rowCount(), 2);
    QVERIFY(grid->horizontalHeader()->isHidden());
    QVERIFY(grid->verticalHeader()->isHidden());
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 11; ++column)
            QVERIFY(!(grid->item(row, column)->flags() & Qt::ItemIsEditable));
    }

    QStringList heading;
    for (int column = 0; column < 11; ++column)
        heading << grid->item(0, column)->text();
    QCOMPARE(heading, (QStringList{QString(), "2", "3", "4", "5", "6", "7", "8", "9", "10", "A"}));
}

void LayoutTest::gridCells()
{
    // Every cell is 41 x 24 pixels with a one-pixel grid line after it, to the right and
    // below, whatever room the grid has; what the cells leave of the grid's inside, at the
    // right and at the bottom, shows the grid's own background.
    QTableWidget *grid = m_form->grid;
    QCOMPARE(grid->size(), QSize(473, 57));
    for (int column = 0; column < 11; ++column) {
        QCOMPARE(grid->columnWidth(column), 42);
        const QRect cell = grid->visualItemRect(grid->item(0, column));
        QCOMPARE(cell.x(), 42 * column);
        QCOMPARE(cell.width(), 41);
    }
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(grid->rowHeight(row), 25);
        const QRect cell = grid->visualItemRect(grid->item(row, 0));
        QCOMPARE(cell.y(), 25 * row);
        QCOMPARE(cell.height(), 24);
    }

    // As painted, at one device pixel to the pixel: a grid line after each cell, the cells'
    // own white between the lines, and the strips beyond the last line in the background.
    const QImage image = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), 1.0);
    const QPoint origin = grid->viewport()->geometry().topLeft();
    const QSize inside = grid->viewport()->size();
    const QColor background = grid->viewport()->palette().color(grid->viewport()->backgroundRole());
    const QColor line = image.pixelColor(origin + QPoint(41, 30));
    QVERIFY2(line != background, qPrintable(line.name()));
    QVERIFY2(inside.width() > 11 * 42 && inside.height() > 2 * 25,
             qPrintable(QStringLiteral("the grid's inside is %1 x %2").arg(inside.width()).arg(inside.height())));
    const auto colour = [&image, origin](int x, int y) { return image.pixelColor(origin + QPoint(x, y)); };
    for (int column = 0; column < 11; ++column) {
        const int right = 42 * column + 41;   // the line after the cell
        for (int y = 0; y < 50; ++y)
            QVERIFY2(colour(right, y) == line, qPrintable(QStringLiteral("column %1, y %2").arg(column).arg(y)));
        // Just inside the line: the cell (row 1, whose cells hold at most one letter at the left).
        QCOMPARE(colour(right - 1, 25 + 2), background);
    }
    for (int row = 0; row < 2; ++row) {
        const int bottom = 25 * row + 24;
        for (int x = 0; x < 11 * 42; ++x)
            QVERIFY2(colour(x, bottom) == line, qPrintable(QStringLiteral("row %1, x %2").arg(row).arg(x)));
    }
    // The strip at the right, all the way down, and the one at the bottom, all the way across.
    for (int y = 0; y < inside.height(); ++y) {
        for (int x = 11 * 42; x < inside.width(); ++x)
            QVERIFY2(colour(x, y) == background, qPrintable(QStringLiteral("right strip at %1, %2").arg(x).arg(y)));
    }
    for (int y = 2 * 25; y < inside.height(); ++y) {
        for (int x = 0; x < inside.width(); ++x)
            QVERIFY2(colour(x, y) == background, qPrintable(QStringLiteral("bottom strip at %1, %2").arg(x).arg(y)));
    }
}

void LayoutTest::wideningMovesOnlyTheAnchoredControls()
{
    TForm1 &form = *m_form;
    QWidget *client = form.centralWidget();
    const QSize before = client->size();

    QMap<QString, QRect> fixedBefore;
    for (const QString &name : StackingOrder)
        fixedBefore[name] = Control(name)->geometry();

    form.resize(form.width() + 100, form.height() + 40);
    QTRY_COMPARE(client->size(), before + QSize(100, 40));
    const int grow = Grow();

    for (QLabel *label : {form.Label1, form.Label2, form.Label4})
        QCOMPARE(label->geometry().right() + 1, 476 + grow);
    for (QLineEdit *field : {form.edtTotalHandsPlayed, form.edtHandsPlayedCorrectly, form.edtAccuracy})
        QCOMPARE(field->x(), 480 + grow);
    QCOMPARE(form.Label3->width(), 193 + grow);
    QCOMPARE(form.Label3->x(), 168);
    QCOMPARE(form.Image1->geometry(), client->rect());
    QCOMPARE(form.Image1->pixmap().size(), client->size());
    // Stretched again from the picture as decoded, not from the stretch shown before it.
    QFile table(QStringLiteral(":/table.jpg"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QImage decoded = TJpegImage::Decode(table.readAll());
    // The picture built into the program is the committed one, decoded.
    QCOMPARE(TablePixels::Image(), decoded);
    const QImage stretched = QPixmap::fromImage(decoded)
                                 .scaled(client->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .toImage();
    QCOMPARE(form.Image1->pixmap().toImage().convertToFormat(stretched.format()), stretched);

    const QStringList moving = {QStringLiteral("Image1"), QStringLiteral("Label1"), QStringLiteral("Label2"),
                                QStringLiteral("Label4"), QStringLiteral("Label3"), QStringLiteral("edtTotalHandsPlayed"),
                                QStringLiteral("edtHandsPlayedCorrectly"), QStringLiteral("edtAccuracy")};
    for (const QString &name : StackingOrder) {
        if (!moving.contains(name))
            QCOMPARE(Control(name)->geometry(), fixedBefore[name]);
    }
}

void LayoutTest::textsAreNotClipped()
{
    TForm1 &form = *m_form;
    // Every label holds its whole text; none of the table's labels runs into a card, a
    // field or another label. The flash is meant to lie over the player's cards.
    QList<QLabel *> labels = {form.Label1, form.Label2, form.Label4, form.lblCount, form.Label3,
                              form.lblShowRunningCount, form.lblHint, form.lblTimerValue, form.Label5};
    for (QLabel *label : labels) {
        const QSize room = label->size();
        if (label->wordWrap())
            QVERIFY2(room.height() >= label->heightForWidth(room.width()), qPrintable(label->objectName()));
        else
            QVERIFY2(room.width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QList<QWidget *> others = {form.Card1, form.Card2, form.Card3, form.Card4, form.edtTotalHandsPlayed,
                                   form.edtHandsPlayedCorrectly, form.edtAccuracy, form.grid, form.SpinEdit1,
                                   form.btnHit, form.btnSplit};
        for (QLabel *other : labels) {
            if (other != label)
                others << other;
        }
        for (QWidget *other : others) {
            QVERIFY2(!label->geometry().intersects(other->geometry()),
                     qPrintable(label->objectName() + QStringLiteral(" meets ") + other->objectName()));
        }
    }
    // The right-anchored labels end before their fields begin.
    QVERIFY(form.Label2->geometry().right() < form.edtHandsPlayedCorrectly->x());

    // Both flash texts fit their label as it is sized when shown, where the layout puts it,
    // also when one follows the other while the label is still up.
    form.Timer2Timer();
    QVERIFY(form.lblCorrect->isVisible());
    QCOMPARE(form.lblCorrect->text(), QStringLiteral("Too slow!"));
    QCOMPARE(form.lblCorrect->geometry(), QRect(QPoint(213, 264), form.lblCorrect->sizeHint()));
    form.YouSelectedCorrectly(true);
    QVERIFY(form.lblCorrect->isVisible());
    QCOMPARE(form.lblCorrect->text(), QStringLiteral("Correct!"));
    QCOMPARE(form.lblCorrect->geometry(), QRect(QPoint(213, 264), form.lblCorrect->sizeHint()));
    form.Timer2Timer();
    QCOMPARE(form.lblCorrect->geometry(), QRect(QPoint(213, 264), form.lblCorrect->sizeHint()));

    for (QPushButton *button : {form.btnHit, form.btnStand, form.btnDouble, form.btnSplit}) {
        const int text = button->fontMetrics().horizontalAdvance(WithoutAmpersand(button->text()));
        QVERIFY2(text + 8 <= button->width(), qPrintable(button->objectName()));
    }
}

void LayoutTest::countLabelGrowsForLongCounts()
{
    TForm1 &form = *m_form;
    Coach->gCount = -1234;
    form.cbxShowRunningCountClick();
    QCOMPARE(form.lblCount->text(), QStringLiteral("The current count is: -1234"));
    QCOMPARE(form.lblCount->width(), 71);
    QVERIFY(form.lblCount->height() >= form.lblCount->heightForWidth(71));
    // Still clear of the timed-mode controls below it.
    QVERIFY(form.lblCount->geometry().bottom() < form.cbxTimerMode->y());
}

void LayoutTest::handLabelsFitTheirCell()
{
    // The hand label column is the narrow one: check every hand that can be dealt.
    QTableWidget *grid = m_form->grid;
    QTableWidgetItem *cell = grid->item(1, 0);
    const QFontMetrics metrics(cell->font());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // The cell's rectangle leaves out the grid line; the style keeps a margin each side.
    const int room = grid->visualItemRect(cell).width() - 2 * margin;
    for (int first = 1; first <= 13; ++first) {
        for (int second = 1; second <= 13; ++second) {
            if (TBlackjack::IsBlackjack(first, second) || (second == 1 && first != 1))
                continue;
            const QString label = TBlackjack::HandLabel(first, second);
            QVERIFY2(metrics.horizontalAdvance(label) <= room, qPrintable(label));
        }
    }
    for (int column = 1; column <= 10; ++column) {
        const QFontMetrics plain(grid->item(0, column)->font());
        QVERIFY(plain.horizontalAdvance(QStringLiteral("10")) <= room);
    }
}

void LayoutTest::tablePictureAndWindowColour()
{
    TForm1 &form = *m_form;
    const QColor green(0, 128, 0);
    QCOMPARE(form.centralWidget()->palette().color(QPalette::Window), green);
    QVERIFY(form.centralWidget()->autoFillBackground());
    QCOMPARE(form.Image1->geometry(), form.centralWidget()->rect());
    QCOMPARE(form.Image1->pixmap().size(), form.centralWidget()->size());

    // The cards' cut corners take the colour of the window they sit on.
    for (TCard *card : {form.Card1, form.Card2, form.Card3, form.Card4}) {
        const QImage image = card->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), green);
        QCOMPARE(image.pixelColor(70, 95), green);
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::black));
    }

    // "Show Running Count?" has its box on green, as painted: no grey square around the
    // tick, and the label beside it keeps every pixel, the box's last column included.
    QCheckBox *box = form.cbxShowRunningCount;
    const QImage client = form.centralWidget()->grab().toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 16), QPoint(15, 16)}) {
        const QPoint at = box->geometry().topLeft() + corner;
        QVERIFY2(client.pixelColor(at) == green,
                 qPrintable(QStringLiteral("%1,%2 is %3").arg(at.x()).arg(at.y()).arg(client.pixelColor(at).name())));
    }
    box->hide();
    const QImage withoutBox = form.centralWidget()->grab().toImage();
    box->show();
    const int column = form.lblShowRunningCount->x();
    for (int y = box->y(); y < box->y() + box->height(); ++y)
        QVERIFY2(client.pixelColor(column, y) == withoutBox.pixelColor(column, y), qPrintable(QString::number(y)));
}

void LayoutTest::accessibleNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("btnHit") << "btnHit" << "Hit";
    QTest::newRow("btnStand") << "btnStand" << "Stand";
    QTest::newRow("btnDouble") << "btnDouble" << "Double";
    QTest::newRow("btnSplit") << "btnSplit" << "Split";
    QTest::newRow("edtTotalHandsPlayed") << "edtTotalHandsPlayed" << "Total Hands Played";
    QTest::newRow("edtHandsPlayedCorrectly") << "edtHandsPlayedCorrectly" << "Hands Played Correctly";
    QTest::newRow("edtAccuracy") << "edtAccuracy" << "Accuracy";
    QTest::newRow("grid") << "grid" << "Hint grid";
    QTest::newRow("cbxHint") << "cbxHint" << "Hint?";
    QTest::newRow("cbxShowRunningCount") << "cbxShowRunningCount" << "Show Running Count?";
    QTest::newRow("cbxTimerMode") << "cbxTimerMode" << "Timer Mode On?";
    QTest::newRow("SpinEdit1") << "SpinEdit1" << "Timer value in seconds";
    QTest::newRow("lblCount") << "lblCount" << "The current count is: 0";
    QTest::newRow("Label3") << "Label3" << "Tablewit";
    QTest::newRow("Image1") << "Image1" << "Blackjack table";
}

void LayoutTest::accessibleNames()
{
    QFETCH(QString, name);
    QFETCH(QString, accessible);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(Control(name));
    QVERIFY(iface != nullptr);
    QCOMPARE(iface->text(QAccessible::Name), accessible);
}

void LayoutTest::gridCellsAreReadable_data()
{
    // 9,7 against anything: hard 16, stand against 2 to 6, hit against 7 to Ace. 5,5 doubles
    // against 2 to 9; 8,8 splits against everything.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("shown");        // row 1, columns 1 to 10, as seen
    QTest::addColumn<QStringList>("spoken");   // row 1, columns 0 to 10, as heard
    QTest::newRow("hard 16") << 9 << 7 << QStringLiteral("SSSSSHHHHH")
                             << QStringList{"Hand: 16", "2: Stand", "3: Stand", "4: Stand", "5: Stand", "6: Stand",
                                            "7: Hit", "8: Hit", "9: Hit", "10: Hit", "Ace: Hit"};
    QTest::newRow("5,5") << 5 << 5 << QStringLiteral("DDDDDDDDHH")
                         << QStringList{"Hand: 5,5", "2: Double", "3: Double", "4: Double", "5: Double", "6: Double",
                                        "7: Double", "8: Double", "9: Double", "10: Hit", "Ace: Hit"};
    QTest::newRow("8,8") << 8 << 8 << QStringLiteral("PPPPPPPPPP")
                         << QStringList{"Hand: 8,8", "2: Split", "3: Split", "4: Split", "5: Split", "6: Split",
                                        "7: Split", "8: Split", "9: Split", "10: Split", "Ace: Split"};
    QTest::newRow("A,7") << 1 << 7 << QStringLiteral("SDDDDSSHHH")
                         << QStringList{"Hand: A,7", "2: Stand", "3: Double", "4: Double", "5: Double", "6: Double",
                                        "7: Stand", "8: Stand", "9: Hit", "10: Hit", "Ace: Hit"};
}

void LayoutTest::gridCellsAreReadable()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, shown);
    QFETCH(QStringList, spoken);

    m_random->Script({int(TCardSuit::Hearts), first - 1, int(TCardSuit::Spades), second - 1, int(TCardSuit::Clubs), 3});
    m_form->Deal();

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_form->grid);
    QVERIFY(iface != nullptr);
    QAccessibleTableInterface *table = iface->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 11);

    QStringList heard;
    QStringList heading;
    QStringList columns;
    for (int column = 0; column < 11; ++column) {
        heard << table->cellAt(1, column)->text(QAccessible::Name);
        heading << table->cellAt(0, column)->text(QAccessible::Name);
        columns << table->columnDescription(column);
    }
    QCOMPARE(heard, spoken);
    QCOMPARE(heading, (QStringList{"Upcard", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Ace"}));
    QCOMPARE(columns, (QStringList{"Hand", "Dealer shows 2", "Dealer shows 3", "Dealer shows 4", "Dealer shows 5",
                                   "Dealer shows 6", "Dealer shows 7", "Dealer shows 8", "Dealer shows 9",
                                   "Dealer shows 10", "Dealer shows Ace"}));
    QCOMPARE(table->rowDescription(0), QStringLiteral("Upcards"));
    QCOMPARE(table->rowDescription(1), QStringLiteral("Your hand"));
    // What is seen stays the letters.
    QString letters;
    for (int column = 1; column <= 10; ++column)
        letters += m_form->grid->item(1, column)->text();
    QCOMPARE(letters, shown);
    QCOMPARE(m_form->grid->item(0, 10)->text(), QStringLiteral("A"));
}

void LayoutTest::aboutOpensTheOneBox_data()
{
    QTest::addColumn<bool>("given");
    QTest::newRow("made when first asked for, as the program starts") << false;
    QTest::newRow("given to the window") << true;
}

void LayoutTest::aboutOpensTheOneBox()
{
    QFETCH(bool, given);
    TAboutBox *box = nullptr;
    if (given) {
        box = new TAboutBox(m_form.get());
        m_form->SetAboutBox(box);
        QVERIFY(!box->isVisible());
    } else {
        // The window shows without one: it is made the first time Help > About... asks.
        QVERIFY(m_form->findChildren<TAboutBox *>().isEmpty());
    }

    for (int showing = 0; showing < 2; ++showing) {
        QWidget *seen = nullptr;
        TModalWatch watch(this, [&seen](QWidget *modal) {
            if (!seen) {
                seen = modal;
                modal->close();
            }
        });
        m_form->About1->trigger();
        // The box opens once the menu's action has returned, and it is the same box each time.
        QTRY_VERIFY(seen != nullptr);
        if (!box)
            box = qobject_cast<TAboutBox *>(seen);
        QVERIFY(box != nullptr);
        QCOMPARE(seen, box);
        QCOMPARE(box->parentWidget(), m_form.get());
        QTRY_VERIFY(!box->isVisible());
    }
    QCOMPARE(m_form->findChildren<TAboutBox *>().size(), 1);
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
