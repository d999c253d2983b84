// What assistive technology is told about the main window, as a screen reader asks it:
// every tab where it is drawn, every control by a name of its own, every slot by its
// whole name and its target.

#include "support/window_fixture.h"
#include "ui/page.h"
#include "ui/row_tabs.h"

#include <QAccessible>
#include <QSet>
#include <QTabBar>

void PrintTo(const QRect& r, std::ostream* out) { *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height(); }

namespace {

// Five program groups and three web groups with titles that need several rows of tabs,
// and slots whose names are too long for their buttons.
QByteArray crowdedData() {
    QByteArray ini = "[main]\r\n";
    for (int g = 1; g <= 5; ++g)
        ini += "show_" + QByteArray::number(g) + "=1\r\nname_" + QByteArray::number(g) + "=办公文档与表格" +
               QByteArray::number(g) + "\r\n";
    for (int g = 1; g <= 3; ++g)
        ini += "web_show_" + QByteArray::number(g) + "=1\r\nweb_name" + QByteArray::number(g) +
               "=购物和生活服务网站" + QByteArray::number(g) + "\r\n";
    ini += "[t1]\r\nt1_now_1=1\r\nt1_name_1=一个很长很长很长的程序名称\r\nt1_path_1=/opt/tools/run <1>.sh\r\n"
           "t1_now_2=1\r\nt1_name_2=微信\r\nt1_path_2=/opt/wechat/wechat\r\n"
           "[web]\r\nweb_now_1=1\r\nweb_name_1=一个很长很长很长的网站名称\r\nweb_path_1=http://example.org/?a=1&b=2\r\n";
    return ini;
}

// Roles of the controls a user acts on.
bool actedOn(QAccessibleInterface* item) {
    switch (item->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::ScrollBar:
    case QAccessible::SpinBox:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        // Any other control that takes the keyboard and holds no items of its own.
        return item->state().focusable && item->childCount() == 0;
    }
}

// The shown controls under `root`, leaving out what lies under any of `skipped`.
void collect(QAccessibleInterface* root, const QSet<QObject*>& skipped, QList<QAccessibleInterface*>& found) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child || child->state().invisible || skipped.contains(child->object())) continue;
        if (actedOn(child)) found << child;
        collect(child, skipped, found);
    }
}

QString describe(QAccessibleInterface* item) {
    const QObject* object = item->object();
    return u"%1 (role %2)"_s.arg(object ? object->objectName() : item->parent()->object()->objectName() + u" tab"_s)
        .arg(int(item->role()));
}

class AccessibilityTest : public MainWindowTest {
protected:
    void SetUp() override {
        start(crowdedData());
        window->show();
        QCoreApplication::sendPostedEvents();
    }
    QTabWidget* pages() const { return find<QTabWidget>(u"PageControl2"_s); }
    void open(int page) {
        pages()->setCurrentIndex(page);
        QCoreApplication::sendPostedEvents();
    }
    // The window's inside, on the screen.
    QRect windowRect() const { return {window->mapToGlobal(QPoint(0, 0)), window->size()}; }
    // Where the bar draws tab `index`, on the screen.
    static QRect drawnTab(const QTabBar* bar, int index) {
        auto* rows = qobject_cast<const RowTabBar*>(bar);
        const QRect drawn = rows ? rows->rowRect(index) : bar->tabRect(index);
        return {bar->mapToGlobal(drawn.topLeft()), drawn.size()};
    }
    // The controls a screen reader finds with page `page` open: those of the page and, for
    // the page -1, those of the window around the pages.
    QList<QAccessibleInterface*> controls(int page) const {
        QSet<QObject*> otherPages;
        for (int p = 0; p < pages()->count(); ++p)
            if (p != page) otherPages << pages()->widget(p);
        QObject* root = page < 0 ? static_cast<QObject*>(window) : pages()->widget(page);
        QList<QAccessibleInterface*> found;
        collect(QAccessible::queryAccessibleInterface(root), otherPages, found);
        return found;
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryTabReportsWhereItIsDrawn) {
    int rowTabs = 0;
    for (int page = 0; page < pages()->count(); ++page) {
        open(page);
        for (QAccessibleInterface* item : controls(page) + controls(-1)) {
            if (item->role() != QAccessible::PageTab) continue;
            SCOPED_TRACE(item->text(QAccessible::Name).toStdString());
            auto* bar = qobject_cast<QTabBar*>(item->parent()->object());
            ASSERT_TRUE(bar);
            const int index = item->parent()->indexOfChild(item);
            EXPECT_EQ(item->text(QAccessible::Name), bar->tabText(index));
            EXPECT_EQ(item->rect(), drawnTab(bar, index));
            EXPECT_TRUE(windowRect().contains(item->rect()));
            rowTabs += qobject_cast<RowTabBar*>(bar) != nullptr;
        }
    }
    // The five program groups, the three web groups and the five lookup tabs, several
    // rows of each.
    EXPECT_EQ(rowTabs, 5 + 3 + 5);

    // A press on a tab's interface selects it, as a click does.
    open(0);
    auto* groups = find<QTabWidget>(u"PageControl1"_s);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(groups->tabBar());
    bar->child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(groups->currentIndex(), 3);
    EXPECT_TRUE(bar->child(3)->state().selected);
}

TEST_F(AccessibilityTest, EveryControlHasANameOfItsOwnOnItsPage) {
    for (int page = -1; page < pages()->count(); ++page) {
        SCOPED_TRACE(page < 0 ? std::string("around the pages") : pages()->tabText(page).toStdString());
        open(std::max(page, 0));
        const QList<QAccessibleInterface*> found = controls(page);
        EXPECT_GE(found.size(), 5);
        QHash<QString, QString> named;   // name -> the first control that has it
        for (QAccessibleInterface* item : found) {
            const QString name = item->text(QAccessible::Name).trimmed();
            EXPECT_FALSE(name.isEmpty()) << describe(item).toStdString();
            EXPECT_FALSE(named.contains(name)) << name.toStdString() << ": " << describe(item).toStdString()
                                               << " and " << named.value(name).toStdString();
            named.insert(name, describe(item));
        }
    }
}

TEST_F(AccessibilityTest, ControlsSayWhatTheyAre) {
    const struct {
        QString control, name;
    } expected[] = {
        {u"SpeedButton101"_s, u"添加分组"_s},    {u"SpeedButton105"_s, u"关于"_s},
        {u"ScrollBar1"_s, u"透明度"_s},          {u"FlatSpeedButton106"_s, u"橙色旋风"_s},
        {u"Edit1"_s, u"网页 搜索词"_s},          {u"ComboBox4"_s, u"视频 搜索引擎"_s},
        {u"Button18"_s, u"搜索电影"_s},          {u"Edit10"_s, u"手机号码"_s},
        {u"Button32"_s, u"翻译 内容"_s},         {u"TrackBar2"_s, u"G"_s},
        {u"Edit21"_s, u"倒计时 小时"_s},         {u"Edit23"_s, u"倒计时 秒后"_s},
        {u"Edit25"_s, u"定时 分"_s},             {u"Edit27"_s, u"闹钟 点"_s},
        {u"Button36"_s, u"启动 闹钟提醒"_s},     {u"Label48"_s, u"演示弹窗提醒"_s},
        {u"Button3"_s, u"空位 3"_s},             {u"SpeedButton2"_s, u"修改标题 微信"_s},
        {u"SpeedButton12"_s, u"删除 微信"_s},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.control.toStdString());
        EXPECT_EQ(QAccessible::queryAccessibleInterface(find(e.control))->text(QAccessible::Name), e.name);
    }
}

TEST_F(AccessibilityTest, ACutSlotNameIsReadWholeWithItsTargetAsPlainText) {
    const struct {
        QString button, name, target;
    } slots[] = {
        {u"Button1"_s, u"一个很长很长很长的程序名称"_s, u"/opt/tools/run <1>.sh"_s},
        {u"Button101"_s, u"一个很长很长很长的网站名称"_s, u"http://example.org/?a=1&b=2"_s},
    };
    for (const auto& s : slots) {
        SCOPED_TRACE(s.button.toStdString());
        ASSERT_TRUE(find<QPushButton>(s.button)->text().endsWith(u'…'));
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(find(s.button));
        EXPECT_EQ(item->text(QAccessible::Name), s.name);
        EXPECT_EQ(item->text(QAccessible::Description), s.target);
    }
}
