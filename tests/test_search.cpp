// The "查/搜" page driven through its controls: searches, lookups, the page-entry reset and
// the colour picker, with the shell and the boxes recorded by the fakes.
#include "search/search_page.h"
#include "search/search_services.h"
#include "core/color_text.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class SearchPageTest : public ::testing::Test {
protected:
    // Looks up a control of type W on the page by its object name, so each test reaches the
    // widgets the way the page names them.
    template <typename W>
    W* get(const QString& name) { return control<W>(page, name); }
    QLineEdit* edit(int n) { return get<QLineEdit>(u"Edit%1"_s.arg(n)); }
    QSlider* bar(int n) { return get<QSlider>(u"TrackBar%1"_s.arg(n)); }
    void click(const QString& name) { get<QPushButton>(name)->click(); }

    // Sets the text, then the service, then clicks the row's button, since the click reads both.
    // Row 1 clicks Button11 and row 8 clicks Button18. An index of -1 leaves no service chosen.
    void search(int row, const QString& text, int index) {
        edit(row)->setText(text);
        get<QComboBox>(u"ComboBox%1"_s.arg(row))->setCurrentIndex(index);
        click(u"Button%1"_s.arg(10 + row));
    }
    // TrackBar1 to TrackBar3 hold red, green and blue in that order.
    void setBars(int red, int green, int blue) {
        bar(1)->setValue(red);
        bar(2)->setValue(green);
        bar(3)->setValue(blue);
    }
    // Reads the colour painted on FlatPanel3 and packs it with ColorText::rgb. Red lands in the
    // low byte, so 18, 52, 86 gives 0x00563412.
    ColorValue preview() {
        const QColor shown = get<QFrame>(u"FlatPanel3"_s)->palette().color(QPalette::Window);
        return ColorText::rgb(shown.red(), shown.green(), shown.blue());
    }

    // What the picker shows: the three bars, their numbers, the colour text, the preview.
    struct PickerState {
        int red, green, blue;
        QString numbers, text;
        ColorValue preview;
        // The defaulted comparison checks all six fields, so one EXPECT_EQ covers the bars, both
        // texts and the preview.
        bool operator==(const PickerState&) const = default;
        // Prints the state in failure messages, with the preview in hex to match the case tables.
        friend std::ostream& operator<<(std::ostream& out, const PickerState& s) {
            return out << s.red << "," << s.green << "," << s.blue << " [" << s.numbers.toStdString()
                       << "] " << s.text.toStdString() << " 0x" << std::hex << s.preview << std::dec;
        }
    };
    // The numbers are Edit13, Edit14 and Edit15 joined by single spaces, for example "18 52 86".
    // The colour text is Edit16.
    PickerState picker() {
        return {bar(1)->value(),
                bar(2)->value(),
                bar(3)->value(),
                edit(13)->text() + u' ' + edit(14)->text() + u' ' + edit(15)->text(),
                edit(16)->text(),
                preview()};
    }

    // Members are built in declaration order: the fake first, then the platform bundled from it,
    // then the page built on that platform. Moving these lines would hand the page an unbuilt
    // platform.
    FakePlatform fake;
    Platform platform = fake.bundle();
    SearchPage page{platform, nullptr};
};

// Each of the eight rows must list its category's services in table order, and each item must open
// exactly its own address. The count at the end checks that no row was skipped.
TEST_F(SearchPageTest, EachRowListsItsServicesAndOpensTheChosenOne) {
    int services = 0;
    for (int row = 1; row <= 8; ++row) {
        const SearchCategory& category = searchCategories()[row - 1];
        auto* list = get<QComboBox>(u"ComboBox%1"_s.arg(row));
        ASSERT_EQ(list->count(), category.services.size()) << row;
        for (int index = 0; index < list->count(); ++index) {
            const SearchService& service = category.services[index];
            SCOPED_TRACE(service.item.toStdString());
            EXPECT_EQ(list->itemText(index), service.item);
            // Cleared before each click, so the list holds exactly the one address that this
            // search opened.
            fake.shell.opened.clear();
            search(row, u"x"_s, index);
            EXPECT_EQ(fake.shell.opened,
                      QStringList{SearchAddress(service.host, service.prefix, u"x"_s, service.suffix)});
            ++services;
        }
    }
    // 27 services in total across the eight rows. No search with a non-empty text may raise a box.
    EXPECT_EQ(services, 27);
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
}

// No escaping is done. Blanks, '&', '#', '?' and '%' reach the address unchanged. In the row 6
// case the encoded part belongs to the service's fixed suffix, not to the typed text.
TEST_F(SearchPageTest, TheTextGoesIntoTheAddressAsTyped) {
    const struct {
        int row;
        QString item, text, address;
    } cases[] = {
        {1, u"百度"_s, u"a b&c"_s, u"http://www.baidu.com/s?wd=a b&c"_s},
        {1, u"Google"_s, u"a#b?c"_s, u"http://www.google.com.hk/search?q=a#b?c"_s},
        {4, u"土豆网"_s, u"abc"_s, u"http://so.tudou.com/isearch/abc"_s},
        {5, u"新浪新闻"_s, u"abc"_s, u"http://search.sina.com.cn/?q=abc&c=news"_s},
        {6, u"起点中文"_s, u"斗破苍穹"_s,
         u"http://sosu.qidian.com/searchresult.aspx?searchkey=斗破苍穹&searchtype=%E4%B9%A6%E5%90%8D"_s},
        {7, u"绿色联盟"_s, u"50%+1"_s, u"http://www.xdowns.com/tag.asp?keyword=50%+1"_s},
        {8, u"迅雷看看"_s, u" "_s, u"http://search.xunlei.com/search.php?keyword= "_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        // findText gives -1 when the item is absent, and the assert stops the case instead of
        // searching with no service.
        const int index = get<QComboBox>(u"ComboBox%1"_s.arg(c.row))->findText(c.item);
        ASSERT_NE(index, -1);
        fake.shell.opened.clear();
        search(c.row, c.text, index);
        EXPECT_EQ(fake.shell.opened, QStringList{c.address});
        EXPECT_EQ(edit(c.row)->text(), c.text);
    }
}

// Each of the 3 cases runs on all 8 rows, giving 24 refusals. An empty text with no service gets
// the empty-text message, so the text is checked first.
TEST_F(SearchPageTest, AnEmptyTextIsRefusedBeforeAMissingService) {
    const struct {
        QString text;
        int index;
        QString message;
    } cases[] = {
        {u""_s, -1, u"搜索内容不能为空!"_s},
        {u""_s, 0, u"搜索内容不能为空!"_s},
        {u"abc"_s, -1, u"搜索引擎不能为空!"_s},
    };
    for (int row = 1; row <= 8; ++row)
        for (const auto& c : cases) {
            SCOPED_TRACE(row);
            fake.dialogs.calls.clear();
            search(row, c.text, c.index);
            // One box per refused search, never both messages.
            ASSERT_EQ(fake.dialogs.calls.size(), 1);
            EXPECT_EQ(fake.dialogs.calls[0].kind, u"message"_s);
            EXPECT_EQ(fake.dialogs.calls[0].text, c.message);
            EXPECT_EQ(fake.dialogs.calls[0].caption, u"提示"_s);
        }
    // None of the 24 refusals opened anything.
    EXPECT_TRUE(fake.shell.opened.isEmpty());
}

// Each lookup pairs an edit with its button: Edit9 with Button19, Edit10 with Button20, Edit11
// with Button31 and Edit12 with Button32. A single blank counts as text and goes into the address
// as it is.
TEST_F(SearchPageTest, LookupsOpenTheirPageOrRefuseAnEmptyEdit) {
    const struct {
        int edit;
        QString button, emptyMessage, text, address;
    } cases[] = {
        {9, u"Button19"_s, u"IP地址不能为空!"_s, u"8.8.8.8"_s,
         u"http://www.ip138.com/ips.asp?ip=8.8.8.8"_s},
        {10, u"Button20"_s, u"手机号码不能为空!"_s, u"13800138000"_s,
         u"http://www.ip138.com:8080/search.asp?action=mobile&mobile=13800138000"_s},
        {11, u"Button31"_s, u"身份证号不能为空!"_s, u" "_s,
         u"http://qq.ip138.com/idsearch/index.asp?action=idcard&userid= "_s},
        {12, u"Button32"_s, u"内容不能为空!"_s, u"a b/c 你好"_s, u"http://www.iciba.com/a b/c 你好"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        fake.shell.opened.clear();
        fake.dialogs.calls.clear();
        // An empty edit must give exactly one box and open nothing, before the same button is
        // tried with text.
        edit(c.edit)->clear();
        click(c.button);
        ASSERT_EQ(fake.dialogs.calls.size(), 1);
        EXPECT_EQ(fake.dialogs.calls[0].text, c.emptyMessage);
        EXPECT_EQ(fake.dialogs.calls[0].caption, u"提示"_s);
        EXPECT_TRUE(fake.shell.opened.isEmpty());

        edit(c.edit)->setText(c.text);
        click(c.button);
        EXPECT_EQ(fake.shell.opened, QStringList{c.address});
        EXPECT_EQ(edit(c.edit)->text(), c.text);
    }
}

// Starts from the page's fresh state: the TabSheet14 tab shown and no service chosen in any row.
TEST_F(SearchPageTest, PageEntryResetClearsEverythingButTheChosenNotebookTab) {
    auto* notebook = get<QTabWidget>(u"PageControl3"_s);
    EXPECT_EQ(notebook->currentWidget()->objectName(), u"TabSheet14"_s);
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(get<QComboBox>(u"ComboBox%1"_s.arg(row))->currentIndex(), -1);

    for (int n = 1; n <= 12; ++n) edit(n)->setText(u"typed"_s);
    for (int row = 1; row <= 8; ++row) get<QComboBox>(u"ComboBox%1"_s.arg(row))->setCurrentIndex(1);
    setBars(250, 128, 7);
    notebook->setCurrentIndex(1);

    // The reset runs after all twelve edits, eight lists, the bars and the tab were changed, so
    // every one of them is checked against it.
    page.PageEntryReset();

    for (int n = 1; n <= 12; ++n) EXPECT_EQ(edit(n)->text(), QString()) << n;
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(get<QComboBox>(u"ComboBox%1"_s.arg(row))->currentIndex(), -1) << row;
    // After a reset the picker reads 0, 0, 0 everywhere, with "#000000" and clBlack.
    const PickerState black{0, 0, 0, u"0 0 0"_s, u"#000000"_s, ColorText::clBlack};
    EXPECT_EQ(picker(), black);
    // The chosen notebook tab is the one thing the reset keeps.
    EXPECT_EQ(notebook->currentIndex(), 1);

    // An unconfirmed colour text goes too, though no bar moves.
    edit(16)->setText(u"#abcdef"_s);
    // The bars are already black, so only the reset can clear the text typed into Edit16.
    page.PageEntryReset();
    EXPECT_EQ(picker(), black);

    // After the reset the search edit is empty again, so Button11 refuses. No box was raised
    // earlier in this test, which keeps the count at exactly one.
    edit(1)->setText(u"x"_s);
    page.PageEntryReset();
    click(u"Button11"_s);
    ASSERT_EQ(fake.dialogs.calls.size(), 1);
    EXPECT_EQ(fake.dialogs.calls[0].text, u"搜索内容不能为空!"_s);
}

// The colour text is upper-case #RRGGBB, while the preview packs red low. For example, 250, 0, 0
// gives "#FA0000" and 0x000000FA.
TEST_F(SearchPageTest, BarsShowTheirNumbersColourTextAndPreview) {
    const PickerState cases[] = {
        {250, 0, 0, u"250 0 0"_s, u"#FA0000"_s, 0x000000FA},
        {18, 52, 86, u"18 52 86"_s, u"#123456"_s, 0x00563412},
        {255, 255, 255, u"255 255 255"_s, u"#FFFFFF"_s, 0x00FFFFFF},
        {0, 10, 0, u"0 10 0"_s, u"#000A00"_s, 0x00000A00},
    };
    for (const PickerState& c : cases) {
        setBars(c.red, c.green, c.blue);
        EXPECT_EQ(picker(), c);
    }
}

// Button33 parses Edit16 and sets the bars. When a bar moves, the text is rewritten in upper case.
// Here "X0000FA" is taken as 0, 0, 250, and "#12345678" keeps only its first six digits, 18, 52,
// 86.
TEST_F(SearchPageTest, OkMovesOnlyTheBarsThatDiffer) {
    const struct {
        int red, green, blue;
        QString typed;
        PickerState after;
    } cases[] = {
        {0, 0, 0, u"#fa8000"_s, {250, 128, 0, u"250 128 0"_s, u"#FA8000"_s, 0x000080FA}},
        // No bar moves, so the typed text stays as it is.
        {250, 0, 0, u"#fa0000"_s, {250, 0, 0, u"250 0 0"_s, u"#fa0000"_s, 0x000000FA}},
        {0, 0, 0, u"X0000FA"_s, {0, 0, 250, u"0 0 250"_s, u"#0000FA"_s, 0x00FA0000}},
        {18, 0, 0, u"#12ab00"_s, {18, 171, 0, u"18 171 0"_s, u"#12AB00"_s, 0x0000AB12}},
        {0, 0, 0, u"#12345678"_s, {18, 52, 86, u"18 52 86"_s, u"#123456"_s, 0x00563412}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        setBars(c.red, c.green, c.blue);
        edit(16)->setText(c.typed);
        click(u"Button33"_s);
        EXPECT_EQ(picker(), c.after);
    }
    // None of these texts raised a box.
    EXPECT_TRUE(fake.dialogs.calls.isEmpty());
}

// The error quotes a '$' number whose byte pairs are in reverse order: "#12345G" gives "$00" +
// "5G" + "34" + "12". A text of the wrong length is quoted as typed. The bars and preview stay at
// 18, 52, 86, and the bad text stays in Edit16.
TEST_F(SearchPageTest, OkRefusesATextThatIsNoColourAndChangesNothing) {
    const struct {
        QString typed, error;
    } cases[] = {
        {u"#12345G"_s, u"'$005G3412' is not a valid integer value"_s},
        {u"#1 3456"_s, u"'$0056341 ' is not a valid integer value"_s},
        {u"#12345"_s, u"'#12345' is not a valid integer value"_s},
        {u""_s, u"'' is not a valid integer value"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        fake.dialogs.calls.clear();
        setBars(18, 52, 86);
        edit(16)->setText(c.typed);
        click(u"Button33"_s);
        ASSERT_EQ(fake.dialogs.calls.size(), 1);
        EXPECT_EQ(fake.dialogs.calls[0].kind, u"error"_s);
        EXPECT_EQ(fake.dialogs.calls[0].text, c.error);
        // The error box is owned by the page itself.
        EXPECT_EQ(fake.dialogs.calls[0].owner, &page);
        EXPECT_EQ(picker(), (PickerState{18, 52, 86, u"18 52 86"_s, c.typed, 0x00563412}));
    }
}

} // namespace
