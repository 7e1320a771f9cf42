/*
 * Sets up the window's popup menu and the texts of the stop list dialog it opens. The item helper
 * names each entry; the submenu lists hang under their parent items, and popupItems fixes the
 * top-level order.
 */
#include <string>

#include "ui/unit1.h"

namespace tintaro {
namespace {

// An item is a plain command unless a radio, check or separator kind is passed.
void item(MenuItem& menuItem, const char* name, std::string caption,
          MenuItemKind kind = MenuItemKind::Command) {
  menuItem.name = name;
  menuItem.caption = std::move(caption);
  menuItem.kind = kind;
}

}  // namespace

// The popup menu and the stop list dialog it opens, which the window's fixed layout leaves
// room for: the menu costs no place on the window.
void TCalc::layOutMenu() {
  item(Farbraum1, "Farbraum1", "&Farbraum");
  item(sRGB1, "sRGB1", "&sRGB", MenuItemKind::Radio);
  item(OKLab1, "OKLab1", "OK&Lab", MenuItemKind::Radio);
  item(OKLCH1, "OKLCH1", "OKL&CH", MenuItemKind::Radio);
  Farbraum1.items = {&sRGB1, &OKLab1, &OKLCH1};
  // sRGB starts checked, matching the Srgb default of drawnSpace; the whole radio group is passed
  // along with it.
  sRGB1.setChecked(true, Farbraum1.items);
  item(Farbstopps1, "Farbstopps1", "Farb&stopps …");
  item(GlatterVerlauf1, "GlatterVerlauf1", "&Glatter Verlauf", MenuItemKind::Check);
  item(Dithering1, "Dithering1", "&Dithering", MenuItemKind::Check);
  item(N1, "N1", "-", MenuItemKind::Separator);
  item(Kopieren1, "Kopieren1", "&Kopieren");
  item(CSS1, "CSS1", "&CSS");
  item(JavaScript1, "JavaScript1", "&JavaScript");
  item(Farbcodes1, "Farbcodes1", "&Farbcodes");
  Kopieren1.items = {&CSS1, &JavaScript1, &Farbcodes1};
  item(AlsCSSspeichern1, "AlsCSSspeichern1", "Als CSS s&peichern …");

  Hilfe1.name = "Hilfe1";
  Hilfe1.caption = "Hilfe";
  Hilfe1.shortcut = kHelpKey;
  // Hidden but left enabled, so its F1 shortcut still works without a visible entry.
  Hilfe1.visible = false;
  Hilfe1.enabled = true;
  popupItems = {&Farbraum1, &Farbstopps1, &GlatterVerlauf1,  &Dithering1,
                &N1,        &Kopieren1,   &AlsCSSspeichern1, &Hilfe1};

  StopListTexts& texts = StopListDialog1.texts;
  texts.caption = "Farbstopps";
  texts.listLabel = "&Farbstopps:";
  texts.codeLabel = "Farb&code:";
  texts.positionLabel = "&Position (%):";
  texts.emptyPosition = "gleichmäßig verteilt";
  texts.addCaption = "&Hinzufügen";
  texts.removeCaption = "&Entfernen";
  texts.okCaption = "OK";
  texts.cancelCaption = "Abbrechen";
  // Uses the same kMaxExtraStops that sizes StopListDialog1, so the message and the dialog's limit
  // stay in step.
  texts.fullMessage = "Mehr als " + std::to_string(kMaxExtraStops) +
                      " Farbstopps passen nicht zwischen die zwei Farben";
  // A new stop starts white with an empty position, which the dialog shows as the emptyPosition
  // text.
  StopListDialog1.newEntry = {"FFFFFF", ""};
}

}  // namespace tintaro
