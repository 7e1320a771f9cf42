#include <QAccessible>
#include <QAccessibleInterface>

#include "window_fixture.h"

namespace tintaro::test {
namespace {

struct AccessibleCase {
  const char* control;
  QAccessible::Role role;
  const char* name;
};

// How a screen reader sees the window's controls: what each is and what it is called.
TEST_F(WindowTest, ScreenReadersGetEachControlsRoleAndName) {
  const AccessibleCase cases[] = {
      {"Label1", QAccessible::StaticText, "Farbe 1:"},
      {"Edit1", QAccessible::EditableText, "Farbe 1:"},
      {"Edit2", QAccessible::EditableText, "Farbe 2:"},
      {"Edit3", QAccessible::EditableText, "Variablenname:"},
      {"Edit4", QAccessible::EditableText, "Bezugsobjekt+Eigenschaft:"},
      {"SpinEdit1", QAccessible::EditableText, "Stufen:"},
      {"SpinEdit4", QAccessible::EditableText, "Interval (ms)"},
      {"SpinEdit2", QAccessible::EditableText, "Breite:"},
      {"SpinEdit3", QAccessible::EditableText, "Höhe:"},
      {"RadioButton1", QAccessible::RadioButton, "Horizontalverlauf"},
      {"RadioButton2", QAccessible::RadioButton, "Vertikalverlauf"},
      {"CheckBox1", QAccessible::CheckBox, "Farbänderungsfunktion erstellen"},
      {"BitBtn6", QAccessible::Button, "Farben tauschen"},
      {"BitBtn1", QAccessible::Button, "Start"},
      {"BitBtn5", QAccessible::Button, "Hilfe"},
      {"BitBtn4", QAccessible::Button, "Beenden"},
      {"Panel1", QAccessible::Border, "Farbe 1 wählen"},
      {"Panel2", QAccessible::Border, "Farbe 2 wählen"},
  };
  for (const AccessibleCase& c : cases) {
    SCOPED_TRACE(c.control);
    // A spin edit is read through its edit field, which holds the focus.
    QWidget* target = QString::fromLatin1(c.control).startsWith(QLatin1String("SpinEdit"))
                          ? field(c.control)
                          : widget(c.control);
    ASSERT_NE(target, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(target);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), c.role);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
  }
}

// The arrows of a spin edit show no text, so they need names of their own.
TEST_F(WindowTest, ScreenReadersGetNamedSpinEditArrows) {
  for (const char* spinEdit : {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4"}) {
    for (const auto& [arrow, name] : {std::pair{"up", "Erhöhen"}, {"down", "Verringern"}}) {
      SCOPED_TRACE(std::string(spinEdit) + " " + arrow);
      auto* button = widget(spinEdit)->findChild<QWidget*>(QString::fromLatin1(arrow));
      ASSERT_NE(button, nullptr);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->role(), QAccessible::Button);
      EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name);
    }
  }
}

TEST_F(WindowTest, ScreenReadersHearWhichRadioButtonIsChecked) {
  m_calc->RadioButton2.check();
  for (const auto& [name, checked] : {std::pair{"RadioButton1", false}, {"RadioButton2", true}}) {
    SCOPED_TRACE(name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget(name));
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().checkable);
    EXPECT_EQ(bool(accessible->state().checked), checked);
  }
}

}  // namespace
}  // namespace tintaro::test
