/*
 * Checks the main frame's menus, command states, about box, saved window placement and
 * single-instance activation. FrameTest's Start must succeed before frame is used. Restart is
 * followed by checks on QSettings and on the frame, so the tests see window placement as it is
 * restored. MenuTexts flattens one top-level menu into its title followed by its item texts, with
 * sub-menus inline. This lets a whole menu be compared in one ElementsAre. The about box is read
 * from a zero-delay timer while it is the active modal widget.
 */
#include "UiFixture.h"

#include "app/SingleInstance.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <gmock/gmock.h>
#include <regex>

namespace {

// The texts of a menu's items in order, sub-popups as "title>" followed by their items,
// separators left out.
void CollectTexts(const QMenu* menu, std::vector<std::string>& texts) {
    // Actions are taken in menu order, and separators are skipped so that adding one does not
    // change the expected lists.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // A sub-menu adds its title with a trailing ">" and then its items directly after, as in
        // "&Vorschriften>" followed by "ZTV&T...".
        if (action->menu()) {
            texts.push_back(action->text().toStdString() + ">");
            CollectTexts(action->menu(), texts);
        } else {
            texts.push_back(action->text().toStdString());
        }
    }
}

std::vector<std::string> MenuTexts(const CMainFrame& frame, int menuId, int index) {
    // The menu's title leads the list, and index picks one top-level menu in the set for menuId.
    std::vector<std::string> texts = {frame.Menus(menuId).at(index)->title().toStdString()};
    CollectTexts(frame.Menus(menuId).at(index), texts);
    return texts;
}

} // namespace

using ::testing::ElementsAre;

TEST_F(FrameTest, MenusOfEveryViewKind) {
    ASSERT_TRUE(Start());
    EXPECT_THAT(MenuTexts(*frame, 128, 0),
                ElementsAre("&Datei", "S&peichern\tStrg+S", "Baumaßnahme e&xportieren...",
                            "Baumaßnahme &importieren...", "Nivellement im&portieren",
                            "&Drucken...\tStrg+P", "Sei&tenansicht", "Drucker&einrichtung...",
                            "&Beenden"));
    EXPECT_THAT(MenuTexts(*frame, 128, 1),
                ElementsAre("&Ansicht", "Auswertung der Dickenmessung",
                            "Auswertung der Quer- und Längsneigung", "Layout zurücksetzen",
                            "&Symbolleiste", "S&tatusleiste"));
    EXPECT_THAT(MenuTexts(*frame, 128, 2),
                ElementsAre("&Wertelisten", "Auftrag&geber...", "Auftrag&nehmer...",
                            "&Vorschriften>", "ZTV&T...", "ZTV &Asphalt, LW, BEA", "&TPD...",
                            "&Lage zur Achse...", "&Messgerät>", "&Gerätetyp...", "Gegen&pol...",
                            "&Messmethode...", "&QS-Nr...", "&Ortsbezeichnung Aufmaßblatt"));
    EXPECT_THAT(MenuTexts(*frame, 128, 3), ElementsAre("&Optionen", "&Standardwerte vorgeben..."));
    EXPECT_THAT(MenuTexts(*frame, 128, 4), ElementsAre("&?", "Inf&o über Stratana..."));
    EXPECT_EQ(frame->Menus(129).size(), 6);
    EXPECT_THAT(MenuTexts(*frame, 129, 1), ElementsAre("&Ansicht", "&Hauptmenü", "&Dickenprofil",
                                                       "&Symbolleiste", "S&tatusleiste"));
    EXPECT_THAT(
        MenuTexts(*frame, 129, 4),
        ElementsAre(
            "Extras", "Mehr-, Minderdicken Ausgleichsberechnung", "Abzugsberechnung",
            "Ausdruck ohne Aufgestellt AN", "Ausdruck ohne Geprüft AG", "Dickenprofil drucken",
            "Problemwerte farblich markieren\tAlt+Shift+F", "Textdatei für MS-Excel erstellen",
            "Als Excel-Arbeitsmappe speichern (.xlsx)...", "Daten in die Zwischenablage Kopieren"));
    EXPECT_THAT(MenuTexts(*frame, 130, 2),
                ElementsAre("Extras", "Ausdruck ohne Kopf", "Ausdruck ohne AG/AN",
                            "Vorgabe \"Station\"", "Vorgabe \"Lage zur Achse\""));
    // The WholeRange command is expected to start out checked.
    EXPECT_TRUE(frame->Command(cmd::WholeRange)->isChecked());

    EXPECT_EQ(frame->Command(cmd::Save)->statusTip(), QStringLiteral("Speichert alle Daten. "));
    EXPECT_EQ(frame->Command(cmd::Save)->toolTip(), QStringLiteral("Speichern"));
    EXPECT_EQ(frame->Command(cmd::Tpd)->statusTip(), QStringLiteral("TPD Vorschriften bearbeiden"));

    // Only what works is enabled; without a lot there is no evaluation to show.
    for (int id : {cmd::Save, cmd::Exit, cmd::ResetLayout, cmd::About, cmd::ToolBar, cmd::Defaults,
                   cmd::Clients, cmd::LateralPositions, cmd::ZtvT, cmd::ZtvAsphalt})
        EXPECT_TRUE(frame->Command(id)->isEnabled()) << id;
    for (int id :
         {cmd::ExportProject, cmd::Print, cmd::Evaluation, cmd::SlopeEvaluation, cmd::MainMenu})
        EXPECT_FALSE(frame->Command(id)->isEnabled()) << id;
    // SwitchView(5, ...) is expected to fail and leave the frame in the Selection view, whose
    // title ends in "Auswahl".
    EXPECT_FALSE(frame->SwitchView(5, "Nichts"));
    EXPECT_EQ(frame->ViewKind(), CMainFrame::Selection);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Stratana 2.6.45 - Auswahl"));
}

TEST_F(FrameTest, AboutBoxShowsVersionAndBuildDate) {
    ASSERT_TRUE(Start());
    QString version;
    QString date;
    // The zero-delay timer fires from the event loop the modal box runs. trigger below therefore
    // returns only after the box has been read and closed.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        version = box->findChild<QLabel*>("versionText")->text();
        date = box->findChild<QLabel*>("dateText")->text();
        box->close();
    });
    frame->Command(cmd::About)->trigger();
    EXPECT_EQ(version, QStringLiteral("Stratana Version 2.6.45"));
    // The date must be two digits, dot, two digits, dot, four digits, after two spaces.
    EXPECT_TRUE(
        std::regex_match(date.toStdString(), std::regex(R"(Versions-Datum:  \d\d\.\d\d\.\d{4})")))
        << date.toStdString();
}

TEST_F(FrameTest, WindowPlacementOutlivesTheProgram) {
    ASSERT_TRUE(Start());
    // A normal, non-maximised geometry and a hidden tool bar are set before the restart.
    frame->setGeometry(40, 50, 900, 700);
    frame->ToolBar()->hide();
    Restart();
    QSettings settings;
    // After a normal window closes, both flags are 0.
    EXPECT_EQ(settings.value("Window size/icon").toInt(), 0);
    EXPECT_EQ(settings.value("Window size/max").toInt(), 0);
    const QStringList rect = settings.value("Window size/Rect").toString().split(' ');
    ASSERT_EQ(rect.size(), 4);
    // Each of the four space-separated parts of Rect is at least four characters long.
    for (const QString& part : rect)
        EXPECT_GE(part.size(), 4);
    EXPECT_EQ(frame->geometry().size(), QSize(900, 700));
    EXPECT_FALSE(frame->ToolBar()->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->Command(cmd::ToolBar)->isChecked());

    // The second restart checks that the maximised state is saved as max 1 and restored.
    frame->showMaximized();
    Restart();
    EXPECT_EQ(QSettings().value("Window size/max").toInt(), 1);
    EXPECT_TRUE(frame->isMaximized());
}

TEST_F(FrameTest, SecondInstanceBringsTheFirstToTheFront) {
    // Both instances use the same name and the test's settings directory, so the second one finds
    // the first.
    const QString name = QStringLiteral("Stratana Class");
    const QString directory = QString::fromStdString(settingsDir.Path());
    SingleInstance first(name, directory);
    ASSERT_TRUE(first.Acquire());
    ASSERT_TRUE(Start());
    // The activation signal is connected to BringToFront, so a request from the second instance
    // restores the minimised frame.
    QObject::connect(&first, &SingleInstance::activationRequested, frame.get(),
                     &CMainFrame::BringToFront);
    frame->showMinimized();
    // The spy is created before the second instance asks, so the signal cannot be missed.
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    SingleInstance second(name, directory);
    // Acquire fails because the first instance holds the name. ActivateRunning then signals the
    // first instance, and wait runs the event loop for up to 2000 ms until the signal arrives.
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(second.ActivateRunning());
    EXPECT_TRUE(activations.wait(2000));
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_TRUE(frame->isVisible());
}
