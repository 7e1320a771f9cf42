/*
 * Turns an errno value into a German reason by a linear search of a fixed table that pairs errno
 * constants with texts. A number the table lacks gets a generic text with the number. The first
 * matching entry wins.
 */
#include "platform/base/system_error_text.h"

#include <cerrno>
#include <string_view>

namespace tintaro {
namespace {

// One table entry: an errno constant from <cerrno> and the text shown for it.
struct Reason {
  int code;
  std::string_view text;
};

// The German system's own wording, so the line reads as other programs' lines do; the English
// asides some of those carry in parentheses are left out, since the reason is shown in
// parentheses itself.
constexpr Reason kReasons[] = {
    {EPERM, "Die Operation ist nicht erlaubt"},
    {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
    {EINTR, "Unterbrechung während des Betriebssystemaufrufs"},
    {EIO, "Eingabe-/Ausgabefehler"},
    {ENXIO, "Kein passendes Gerät bzw. keine passende Adresse gefunden"},
    {EBADF, "Ungültiger Dateideskriptor"},
    {EAGAIN, "Die Ressource ist zur Zeit nicht verfügbar"},
    {ENOMEM, "Nicht genügend Hauptspeicher verfügbar"},
    {EACCES, "Keine Berechtigung"},
    {EBUSY, "Das Gerät oder die Ressource ist belegt"},
    {EEXIST, "Die Datei existiert bereits"},
    {EXDEV, "Ungültiger Link über Gerätegrenzen hinweg"},
    {ENODEV, "Kein passendes Gerät gefunden"},
    {ENOTDIR, "Ist kein Verzeichnis"},
    {EISDIR, "Ist ein Verzeichnis"},
    {EINVAL, "Das Argument ist ungültig"},
    {ENFILE, "Zu viele offene Dateien im System"},
    {EMFILE, "Zu viele offene Dateien"},
    {ETXTBSY, "Das Programm kann nicht ausgeführt oder verändert werden"},
    {EFBIG, "Die Datei ist zu groß"},
    {ENOSPC, "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"},
    {EROFS, "Das Dateisystem ist nur lesbar"},
    {EMLINK, "Zu viele Links"},
    {EPIPE, "Datenübergabe unterbrochen"},
    {ENAMETOOLONG, "Der Dateiname ist zu lang"},
    {ENOLCK, "Keine Sperren verfügbar"},
    {ENOTEMPTY, "Das Verzeichnis ist nicht leer"},
    {ELOOP, "Zu viele Ebenen aus symbolischen Links"},
    {EOPNOTSUPP, "Die Operation wird nicht unterstützt"},
    {ETIMEDOUT, "Die Wartezeit für die Verbindung ist abgelaufen"},
    {ESTALE, "Veraltete Dateizugriffsnummer"},
    {EDQUOT, "Der zugewiesene Plattenplatz ist überschritten"},
};

}  // namespace

std::string systemErrorText(int systemError) {
  // Each call copies the matching text out of the table into a new string.
  for (const Reason& reason : kReasons) {
    if (reason.code == systemError) {
      return std::string(reason.text);
    }
  }
  // A number not in the table, 0 included, reads as "Systemfehler " plus its decimal form; for
  // example, 9999 gives "Systemfehler 9999".
  return "Systemfehler " + std::to_string(systemError);
}

}  // namespace tintaro
