// Opening the editor and choosing an event: which list is shown, and what reaches the file.

#include "EditorFixture.h"
#include "ScheduleEvents.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>

namespace {

using OpeningTest = EditorFixture;

// Every event's section holds one entry named after it, so the list shown tells the section.
std::string EverySection() {
    // Section FIVE, for example, holds only /tasks/FIVE.sh. The names follow the event numbers
    // that the tree test expects, from DAILY as 0 to YEAR as 10.
    std::string text;
    for (const char* name : {"DAILY", "HOURLY", "FIVE", "TEN", "THIRTY", "STARTUP", "SHUTDOWN",
                             "QUARTER", "WEEK", "MONTH", "YEAR"})
        text += Section(name, {std::string("/tasks/") + name + ".sh"});
    return text;
}

TEST_F(OpeningTest, OpensOnNewDayWithTheDailyListAndWritesNothing) {
    // The extra section belongs to no event and ends its lines with a bare \n, unlike the lists.
    // The exact comparison at the end would show any change to it.
    const std::string stored = "[Scheduler]\nEnabled=1\n\n" + EverySection();
    WriteConfig(stored);
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "zelkTask Manager");
    EXPECT_EQ(form->stTitle->text(), "New Day");
    EXPECT_EQ(MarkedNode(*form), "New Day");
    EXPECT_EQ(Rows(*form), QStringList{"/tasks/DAILY.sh"});
    // OK is pressed with the rows untouched, so it has nothing to store.
    form->ButtonPanel1->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(ReadConfig(), stored) << "opening and closing must not write";
}

TEST_F(OpeningTest, OpensAtItsDesignedPlaceAsFarAsTheScreenLetsItBeSeenWhole) {
    auto form = Open();
    form->show();
    const QRect area = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    // The test screen is narrower than the dialog: it is made as narrow as the screen and
    // stands at its left edge. Its designed top and height fit there and stay.
    ASSERT_LT(area.width(), 807);
    // 117 + 558 = 675 is the edge just below the dialog. QRect::bottom() is the last row inside
    // the area, one less than its edge, hence the + 1: an area from 0 with height 768 has bottom
    // 767 and edge 768.
    ASSERT_LE(117 + 558, area.bottom() + 1);
    EXPECT_EQ(frame.width(), area.width());
    EXPECT_EQ(frame.left(), area.left());
    // Moved sideways only; the window system may count its frame into the place.
    EXPECT_LE(std::abs(form->geometry().top() - 117), frame.height() - form->height());
    // The height is taken without the window frame, whereas the width and left edge above are
    // compared with the frame included.
    EXPECT_EQ(form->height(), 558);
}

// Opening creates no file; leaving New Day does. Only the event being left is written, so there is
// a DAILY section with Count=0 and none for the week.
TEST_F(OpeningTest, WithoutAConfigurationFileOpensEmptyAndLeavingStoresAnEmptyList) {
    auto form = Open();
    EXPECT_EQ(form->stTitle->text(), "New Day");
    EXPECT_EQ(form->lbTasks->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(ConfigFile()));
    ClickNode(*form, "New Week");
    EXPECT_EQ(ReadConfig(), "[DAILY]\r\nCount=0\r\n\r\n");
}

TEST_F(OpeningTest, TreeHoldsTheEventsInThreeExpandedGroups) {
    auto form = Open();
    // One node of the tree. The picture is an index into ilSettings_22px and the event is the
    // number NodeEvent() reads from the node.
    struct Expected {
        const char* text;
        int picture;
        int event;
        std::vector<Expected> children;
    };
    // A group carries the event of its first child: By Minutes has 2, as 5 Minutes does. Event
    // numbers do not follow the order on screen, since 15 Minutes is 7 and stands between 3 and 4.
    // The texts are compared exactly as spelled.
    const std::vector<Expected> tree = {
        {"By The Calender",
         13,
         0,
         {{"New Day", 2, 0, {}},
          {"New Week", 13, 8, {}},
          {"New Month", 13, 9, {}},
          {"New Year", 13, 10, {}}}},
        {"By Minutes",
         1,
         2,
         {{"5 Minutes", 1, 2, {}},
          {"10 Minutes", 1, 3, {}},
          {"15 Minutes", 1, 7, {}},
          {"30 Minutes", 1, 4, {}},
          {"On the Hour", 0, 1, {}}}},
        {"Special Events",
         6,
         5,
         {{"Application Startup", 6, 5, {}}, {"Application Shutdown", 7, 6, {}}}},
    };
    // Checks one node without its children; the loops below go through the two levels. The trace
    // names the node in a failure.
    const auto expectNode = [&form](const QTreeWidgetItem& node, const Expected& expected) {
        SCOPED_TRACE(expected.text);
        EXPECT_EQ(node.text(0), expected.text);
        EXPECT_EQ(NodeEvent(node), expected.event);
        // Copies of a QIcon share their cache key, so equal keys mean that the node uses this very
        // picture, with no need to compare pixels.
        EXPECT_EQ(node.icon(0).cacheKey(), form->ilSettings_22px.at(expected.picture).cacheKey());
        EXPECT_EQ(node.childCount(), static_cast<int>(expected.children.size()));
    };
    // Has to stop the test on failure, because the loop dereferences three top-level items.
    ASSERT_EQ(form->tvSelector->topLevelItemCount(), 3);
    for (int group = 0; group < 3; ++group) {
        const QTreeWidgetItem& node = *form->tvSelector->topLevelItem(group);
        const Expected& expected = tree[static_cast<std::size_t>(group)];
        expectNode(node, expected);
        EXPECT_TRUE(node.isExpanded());
        for (int child = 0; child < node.childCount(); ++child)
            expectNode(*node.child(child), expected.children[static_cast<std::size_t>(child)]);
    }
    // Valid indices are 0 to 14. Each picture is also rendered, since an icon object can exist
    // without an image behind it.
    EXPECT_EQ(form->ilSettings_22px.size(), 15);
    for (const QIcon& picture : form->ilSettings_22px)
        EXPECT_FALSE(picture.pixmap(22, 22).isNull());
}

// A node to click, the node that must then be marked and named in the title, and the section whose
// list must appear. The first two differ only for groups.
struct NodeCase {
    const char* clicked;
    const char* shown;
    const char* section;
};

void PrintTo(const NodeCase& param, std::ostream* out) {
    *out << param.clicked;
}

class NodeClickTest : public EditorFixture, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(NodeClickTest, ShowsTheListOfTheNodesEventAGroupItsFirstChild) {
    const NodeCase& param = GetParam();
    // All sections are filled, each with its own name, so a wrong list shows up as a wrong row and
    // not as an empty one.
    WriteConfig(EverySection());
    auto form = Open();
    ClickNode(*form, param.clicked);
    EXPECT_EQ(MarkedNode(*form), param.shown);
    EXPECT_EQ(form->stTitle->text(), param.shown);
    EXPECT_EQ(Rows(*form), QStringList{QString("/tasks/%1.sh").arg(param.section)});
}

// Three groups and then the eleven events. New Day is among them although it is already shown on
// opening, so clicking the event in view must keep its list.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeClickTest,
    ::testing::Values(
        NodeCase{"By Minutes", "5 Minutes", "FIVE"},
        NodeCase{"By The Calender", "New Day", "DAILY"},
        NodeCase{"Special Events", "Application Startup", "STARTUP"},
        NodeCase{"New Day", "New Day", "DAILY"}, NodeCase{"New Week", "New Week", "WEEK"},
        NodeCase{"New Month", "New Month", "MONTH"}, NodeCase{"New Year", "New Year", "YEAR"},
        NodeCase{"5 Minutes", "5 Minutes", "FIVE"}, NodeCase{"10 Minutes", "10 Minutes", "TEN"},
        NodeCase{"15 Minutes", "15 Minutes", "QUARTER"},
        NodeCase{"30 Minutes", "30 Minutes", "THIRTY"},
        NodeCase{"On the Hour", "On the Hour", "HOURLY"},
        NodeCase{"Application Startup", "Application Startup", "STARTUP"},
        NodeCase{"Application Shutdown", "Application Shutdown", "SHUTDOWN"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "5 Minutes"
        // becomes "5Minutes". The names must also stay unique once the spaces are gone.
        QString name = QString::fromLatin1(info.param.clicked);
        return name.remove(' ').toStdString();
    });

TEST_F(OpeningTest, LeavingAnEventStoresItsRowsBeforeTheNextListIsRead) {
    WriteConfig(Section("DAILY", {"/a.sh", "/b.sh"}) + Section("WEEK", {"/w.sh"}));
    auto form = Open();
    // Row 1 is made current with nothing selected, which is enough for a move. The order /b.sh,
    // /a.sh is only on screen until the click on New Week stores it.
    Choose(*form, {}, 1);
    form->btnMoveUpClick();
    ClickNode(*form, "New Week");
    EXPECT_EQ(Rows(*form), QStringList{"/w.sh"});
    EXPECT_EQ(ReadConfig(), Section("DAILY", {"/b.sh", "/a.sh"}) + Section("WEEK", {"/w.sh"}));
}

TEST_F(OpeningTest, DialogHasItsLayoutToolBarAndFileDialog) {
    // This form is never shown, so its size has not yet been fitted to the screen.
    EXPECT_EQ(TfrmDLGSettings(ConfigFile(), launcher_).size(), QSize(807, 558))
        << "its designed size, before a screen too small makes it smaller";
    auto form = Open();
    EXPECT_GT(form->maximumSize().height(), 558) << "resizable, for large text";
    EXPECT_LT(form->minimumSizeHint().height(), 558) << "and small enough for a small screen";
    EXPECT_EQ(form->tvSelector->width(), 224);
    EXPECT_EQ(form->stTitle->height(), 30);
    EXPECT_TRUE(form->stTitle->font().bold());
    EXPECT_EQ(form->stTitle->font().pixelSize(), 19);
    EXPECT_EQ(form->stTitle->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
    EXPECT_EQ(form->ToolBar1->height(), 26);
    EXPECT_EQ(form->lbTasks->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(form->lbTasks->palette().color(QPalette::Base), QColor(0xF6, 0xF6, 0xF6));

    // Tool buttons by name with their pictures; "|" a divider (a line), "_" a blank separator.
    QStringList order;
    // The actions come in the order of the tool bar. Blank separators are widgets that are not
    // tool buttons, so they fall through to the last branch.
    for (QAction* action : form->ToolBar1->actions()) {
        QWidget* widget = form->ToolBar1->widgetForAction(action);
        if (action->isSeparator())
            order.append("|");
        else if (auto* button = qobject_cast<QToolButton*>(widget))
            order.append(button->objectName());
        else
            order.append("_");
    }
    EXPECT_EQ(order, QStringList({"btnAdd", "|", "btnDelete", "|", "btnClear", "_", "btnMoveUp",
                                  "btnMoveDown", "_", "btnExecute", "_", "btnSort", "_", "_",
                                  "btnCheck"}));
    // These are the indices into ilSettings_22px that the tree does not use, apart from 14, which
    // belongs to neither.
    const std::vector<std::pair<QToolButton*, int>> pictures = {
        {form->btnAdd, 3},      {form->btnDelete, 4},   {form->btnClear, 5}, {form->btnMoveUp, 8},
        {form->btnMoveDown, 9}, {form->btnExecute, 10}, {form->btnSort, 11}, {form->btnCheck, 12},
    };
    for (const auto& [button, picture] : pictures) {
        EXPECT_EQ(button->icon().cacheKey(), form->ilSettings_22px.at(picture).cacheKey())
            << button->objectName().toStdString();
        // The buttons show a picture only, so the tool tip and the name given to screen readers
        // must say the same.
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_EQ(button->toolTip(), button->accessibleName());
    }

    EXPECT_EQ(form->dlgAdd->windowTitle(), "Add Files To Schedule");
    EXPECT_EQ(form->dlgAdd->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(form->dlgAdd->viewMode(), QFileDialog::Detail);
    // Stops here on a wrong count, as the lines below read filters 0 and 1.
    ASSERT_EQ(form->dlgAdd->nameFilters().size(), 2);
    EXPECT_TRUE(form->dlgAdd->nameFilters()[0].startsWith("Executable ("));
    for (const char* pattern :
         {"*.sh", "*.py", "*.pl", "*.rb", "*.desktop", "*.AppImage", "*.exe", "*.cmd", "*.com",
          "*.js", "*.vs", "*.bin", "*.java", "*.vbsript", "*.bat"})
        EXPECT_TRUE(form->dlgAdd->nameFilters()[0].contains(pattern)) << pattern;
    EXPECT_TRUE(form->dlgAdd->nameFilters()[1].startsWith("Any File (*.*)"));
    // The dialog shows the captions alone, the first one chosen.
    auto* types = form->dlgAdd->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // fileTypeCombo is a name inside Qt's own file dialog. findChild gives null when there is no
    // such child, so this has to be checked before the box is used.
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    // The list of patterns is hidden for the first filter. In the second, "(*.*)" is part of the
    // caption itself and stays visible.
    EXPECT_EQ(types->itemText(0), "Executable");
    EXPECT_EQ(types->itemText(1), "Any File (*.*)");
    EXPECT_EQ(types->currentIndex(), 0);
}

} // namespace
