/*
 * Compares the main window with its designed layout. Each kLayout row gives one control's kind,
 * parent, bounds, caption, tab order, tab stop, visibility, glyph and, for labels, the control it
 * focuses; LayoutTest checks one row per instance on a fresh fixture. Further tests check that
 * controls and rows match name for name and that the group boxes are created in a set order.
 * Others cover the window's caption, position, fonts and icon, the popup menu as an outline, and a
 * client area sized by the visible boxes alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/form_fixture.h"
#include "ui/unit1.h"

namespace tintaro {
namespace {

using ::testing::ElementsAre;

// One designed control; its bounds are left, top, width and height, relative to the parent.
struct LayoutRow {
  const char* name;
  ControlKind kind;
  const char* parent;  // "" for the window itself
  Bounds bounds;
  const char* caption;
  int tabOrder;  // -1: never visited by Tab
  bool tabStop;
  bool visible;
  Glyph glyph;
  const char* focusControl;  // labels only
};

// Short aliases keep a row of the table on one line.
constexpr auto G = ControlKind::GroupBox;
constexpr auto L = ControlKind::Label;
constexpr auto E = ControlKind::TextEdit;
constexpr auto S = ControlKind::SpinEdit;
constexpr auto B = ControlKind::Button;
constexpr auto P = ControlKind::Panel;
constexpr auto I = ControlKind::Image;
constexpr auto R = ControlKind::RadioButton;

// The window as designed.
const LayoutRow kLayout[] = {
    {"GroupBox4", G, "", {0, 0, 289, 65}, "Farbrechner", 0, false, true, {}, ""},
    {"GroupBox6",
     G,
     "",
     {0, 65, 289, 63},
     "Vorschaubild (nur Horizontalverlauf)",
     5,
     false,
     true,
     {},
     ""},
    {"GroupBox5", G, "", {0, 129, 289, 208}, "JavaScript (Array)", 1, false, true, {}, ""},
    {"GroupBox1", G, "", {296, 0, 129, 196}, "Farbverlaufsbild", 2, false, true, {}, ""},
    {"GroupBox2", G, "", {296, 197, 129, 55}, "JavaScript-Datei", 3, false, true, {}, ""},
    {"GroupBox3", G, "", {296, 253, 129, 84}, "", 4, false, true, {}, ""},
    {"Image3", I, "", {144, 45, 256, 25}, "", -1, false, false, {}, ""},
    {"Image2", I, "", {144, 77, 256, 25}, "", -1, false, false, {}, ""},

    {"Label1", L, "GroupBox4", {16, 16, 39, 13}, "Farbe &1:", -1, false, true, {}, "Edit1"},
    {"Edit1", E, "GroupBox4", {16, 32, 57, 21}, "", 0, true, true, {}, ""},
    {"Panel1", P, "GroupBox4", {72, 32, 9, 9}, "", -1, false, true, {}, ""},
    {"BitBtn6", B, "GroupBox4", {85, 35, 33, 17}, "", 1, true, true, {"swap.xpm", 1}, ""},
    {"Label2", L, "GroupBox4", {120, 16, 39, 13}, "Farbe &2:", -1, false, true, {}, "Edit2"},
    {"Edit2", E, "GroupBox4", {120, 32, 57, 21}, "", 2, true, true, {}, ""},
    {"Panel2", P, "GroupBox4", {176, 32, 9, 9}, "", -1, false, true, {}, ""},
    {"BitBtn1", B, "GroupBox4", {200, 30, 73, 25}, "&Start", 3, true, true, {"retry.xpm", 2}, ""},

    {"Bevel1", ControlKind::Bevel, "GroupBox6", {15, 23, 258, 27}, "", -1, false, true, {}, ""},
    {"Image1", I, "GroupBox6", {16, 24, 256, 25}, "", -1, false, true, {}, ""},
    {"Image4", I, "GroupBox6", {8, 23, 25, 256}, "", -1, false, false, {}, ""},

    {"Label3", L, "GroupBox5", {16, 16, 73, 13}, "Variablen&name:", -1, false, true, {}, "Edit3"},
    {"Edit3", E, "GroupBox5", {16, 32, 185, 21}, "", 0, true, true, {}, ""},
    {"Label4", L, "GroupBox5", {208, 16, 34, 13}, "S&tufen:", -1, false, true, {}, "SpinEdit1"},
    {"SpinEdit1", S, "GroupBox5", {208, 32, 65, 22}, "", 1, true, true, {}, ""},
    {"CheckBox1",
     ControlKind::CheckBox,
     "GroupBox5",
     {16, 56, 209, 17},
     "&Farbänderungsfunktion erstellen",
     2,
     true,
     true,
     {},
     ""},
    {"Label5",
     L,
     "GroupBox5",
     {16, 75, 129, 13},
     "Be&zugsobjekt+Eigenschaft:",
     -1,
     false,
     true,
     {},
     "Edit4"},
    {"Edit4", E, "GroupBox5", {16, 91, 185, 21}, "", 3, true, true, {}, ""},
    {"Label9",
     L,
     "GroupBox5",
     {208, 75, 57, 13},
     "&Interval (ms)",
     -1,
     false,
     true,
     {},
     "SpinEdit4"},
    {"SpinEdit4", S, "GroupBox5", {208, 91, 65, 22}, "", 4, true, true, {}, ""},
    {"Memo1", ControlKind::Memo, "GroupBox5", {16, 120, 257, 81}, "", 5, true, true, {}, ""},

    {"Label8", L, "GroupBox1", {16, 16, 59, 13}, "Ausrichtung:", -1, false, true, {}, ""},
    {"RadioButton1",
     R,
     "GroupBox1",
     {16, 32, 105, 17},
     "H&orizontalverlauf",
     0,
     true,
     true,
     {},
     ""},
    {"RadioButton2", R, "GroupBox1", {16, 48, 105, 17}, "&Vertikalverlauf", 1, true, true, {}, ""},
    {"Label6", L, "GroupBox1", {16, 70, 30, 13}, "&Breite:", -1, false, true, {}, "SpinEdit2"},
    {"SpinEdit2", S, "GroupBox1", {16, 85, 97, 22}, "", 2, true, true, {}, ""},
    {"Label7", L, "GroupBox1", {16, 112, 29, 13}, "&Höhe:", -1, false, true, {}, "SpinEdit3"},
    {"SpinEdit3", S, "GroupBox1", {16, 127, 97, 22}, "", 3, true, true, {}, ""},
    {"BitBtn2",
     B,
     "GroupBox1",
     {16, 161, 97, 25},
     "Speichern",
     4,
     true,
     true,
     {"save_picture.xpm", 2},
     ""},

    {"BitBtn3",
     B,
     "GroupBox2",
     {16, 20, 97, 25},
     "Speichern",
     0,
     true,
     true,
     {"save_script.xpm", 2},
     ""},

    {"BitBtn5",
     B,
     "GroupBox3",
     {16, 16, 97, 25},
     "   H&ilfe   ",
     0,
     true,
     true,
     {"help.xpm", 2},
     ""},
    {"BitBtn4", B, "GroupBox3", {16, 49, 97, 25}, "B&eenden", 1, true, true, {"abort.xpm", 2}, ""},
};

// A linear search by name that returns nullptr when no control has the name, which the test
// asserts against before use.
const Control* find(const TCalc& calc, const std::string& name) {
  const auto& controls = calc.controls();
  const auto it = std::find_if(controls.begin(), controls.end(),
                               [&](const Control* c) { return c->name() == name; });
  return it == controls.end() ? nullptr : *it;
}

std::string nameOf(const Control* control) {
  // A null parent maps to the empty name, matching the rows of controls placed on the window
  // itself.
  return control == nullptr ? "" : control->name();
}

class LayoutTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(LayoutTest, ControlStandsAsDesigned) {
  const LayoutRow& row = GetParam();
  test::FormFixture f;
  // Each instance builds its own fixture, so no row sees changes made for another.
  const Control* control = find(f.calc, row.name);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->kind(), row.kind);
  EXPECT_EQ(nameOf(control->parent()), row.parent);
  EXPECT_EQ(control->bounds(), row.bounds);
  EXPECT_EQ(control->caption(), row.caption);
  EXPECT_EQ(control->tabOrder(), row.tabOrder);
  EXPECT_EQ(control->tabStop(), row.tabStop);
  EXPECT_EQ(control->visible(), row.visible);
  EXPECT_EQ(control->glyph(), row.glyph);
  // Only the memo uses the fixed-pitch font; every other control uses the window font.
  EXPECT_EQ(control->font(),
            row.kind == ControlKind::Memo ? FontKind::FixedPitch : FontKind::Window);
  if (row.kind == ControlKind::Label) {
    // The row's kind was compared with the control's kind above, so the control is a Label here.
    EXPECT_EQ(nameOf(static_cast<const Label*>(control)->focusControl()), row.focusControl);
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, LayoutTest, ::testing::ValuesIn(kLayout), test::CaseName());

// Nothing stands on the window that the layout does not place, and no name is used twice.
TEST(WindowLayoutTest, EveryControlHasItsOwnRow) {
  test::FormFixture f;
  // A multiset keeps duplicates, so a name made twice counts twice and fails the comparison.
  std::multiset<std::string> made;
  for (const Control* control : f.calc.controls()) {
    made.insert(control->name());
  }
  std::multiset<std::string> designed;
  for (const LayoutRow& row : kLayout) {
    designed.insert(row.name);
  }
  EXPECT_EQ(made, designed);
}

// Creation order decides which group box is offered a shared accelerator first.
TEST(WindowLayoutTest, GroupBoxesAreMadeInTheirDesignedOrder) {
  test::FormFixture f;
  std::vector<std::string> boxes;
  for (const Control* control : f.calc.controls()) {
    if (control->kind() == ControlKind::GroupBox) {
      boxes.push_back(control->name());
    }
  }
  // The creation order differs from the table: boxes 4, 6 and 5 come after 1 to 3.
  EXPECT_THAT(boxes, ElementsAre("GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4", "GroupBox6",
                                 "GroupBox5"));
}

TEST(WindowLayoutTest, WindowCaptionPositionFontsAndIcon) {
  test::FormFixture f;
  EXPECT_EQ(f.calc.caption(), "Tintaro - Farbverlaufsrechner");
  // Left and top give the designed screen position of the window.
  EXPECT_EQ(f.calc.left(), 207);
  EXPECT_EQ(f.calc.top(), 113);
  EXPECT_EQ(f.calc.fontName(), "DejaVu Sans Condensed");
  EXPECT_EQ(f.calc.fontPixelHeight(), 11);
  EXPECT_EQ(f.calc.fixedFontName(), "Liberation Mono");
  EXPECT_EQ(f.calc.fixedFontPixelHeight(), 11);
  EXPECT_EQ(f.calc.icon(), "tintaro.xpm");
}

// The menu as a person sees it, submenus indented; the hidden help item answers F1 only.
std::string menuOutline(const std::vector<MenuItem*>& items, const std::string& indent = "") {
  // Writes each item as its name and quoted caption, with a [x]/[ ] mark for check items, (o)/( )
  // for radio items and hidden for invisible ones, then its submenu two spaces deeper; an item
  // without children adds nothing from the recursive call.
  std::string outline;
  for (const MenuItem* item : items) {
    outline += indent + item->name + " \"" + item->caption + "\"";
    switch (item->kind) {
      case MenuItemKind::Check:
        outline += item->checked() ? " [x]" : " [ ]";
        break;
      case MenuItemKind::Radio:
        outline += item->checked() ? " (o)" : " ( )";
        break;
      default:
        break;
    }
    if (!item->visible) {
      outline += " hidden";
    }
    outline += "\n" + menuOutline(item->items, indent + "  ");
  }
  return outline;
}

TEST(WindowLayoutTest, PopupMenuOffersTheChoicesAndCommandsAndKeepsTheHiddenHelpItem) {
  test::FormFixture f;
  // sRGB starts as the selected colour space, and smoothing and dithering start unchecked.
  EXPECT_EQ(menuOutline(f.calc.popupItems),
            "Farbraum1 \"&Farbraum\"\n"
            "  sRGB1 \"&sRGB\" (o)\n"
            "  OKLab1 \"OK&Lab\" ( )\n"
            "  OKLCH1 \"OKL&CH\" ( )\n"
            "Farbstopps1 \"Farb&stopps …\"\n"
            "GlatterVerlauf1 \"&Glatter Verlauf\" [ ]\n"
            "Dithering1 \"&Dithering\" [ ]\n"
            "N1 \"-\"\n"
            "Kopieren1 \"&Kopieren\"\n"
            "  CSS1 \"&CSS\"\n"
            "  JavaScript1 \"&JavaScript\"\n"
            "  Farbcodes1 \"&Farbcodes\"\n"
            "AlsCSSspeichern1 \"Als CSS s&peichern …\"\n"
            "Hilfe1 \"Hilfe\" hidden\n");
  // The separator is its own kind, and the help item keeps its F1 shortcut and stays enabled.
  EXPECT_EQ(f.calc.N1.kind, MenuItemKind::Separator);
  EXPECT_EQ(f.calc.Hilfe1.shortcut, kKeyF1);
  EXPECT_TRUE(f.calc.Hilfe1.enabled);
  EXPECT_EQ(f.calc.SaveDialog2.filter(), "CSS-Stylesheet (*.css)|*.css");
  EXPECT_EQ(f.calc.StopListDialog1.texts.caption, "Farbstopps");
  // The dialog accepts at most 254 stops, the same limit as the stored text.
  EXPECT_EQ(f.calc.StopListDialog1.maxEntries(), 254u);
}

// The hidden export picture never counts, however large the export makes it.
TEST(WindowLayoutTest, ClientAreaIsFittedAndIgnoresTheExportPicture) {
  test::FormFixture f;
  // 425 is the right column's left edge of 296 plus its width of 129, and 337 is where the lowest
  // boxes end: GroupBox5 at 129 plus 208, and GroupBox3 at 253 plus 84.
  EXPECT_EQ(f.calc.clientRect(), (Bounds{0, 0, 425, 337}));
  // Image3 is invisible, so growing it to 9999 changes its bounds but not the client area.
  f.calc.Image3.setSize(9999, 9999);
  EXPECT_EQ(f.calc.Image3.bounds(), (Bounds{144, 45, 9999, 9999}));
  EXPECT_EQ(f.calc.clientRect(), (Bounds{0, 0, 425, 337}));
}

}  // namespace
}  // namespace tintaro
