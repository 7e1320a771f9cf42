#!/usr/bin/env python3
"""Checks the help page that the window's help viewer shows.

The viewer is a plain rich-text browser: it runs no script, loads nothing from outside and
follows no link out of the page, and it opens the page at the anchor hlp_index. A fault here
shows only when a user presses F1, so every rule is checked on the file itself.

Usage: check_help_page.py PAGE
"""

import html.parser
import re
import sys

VOID_ELEMENTS = {"area", "base", "br", "col", "hr", "img", "input", "link", "meta", "wbr"}
# Elements that load or run something the viewer must not need.
FORBIDDEN_ELEMENTS = {"script", "link", "img", "iframe", "object", "embed", "applet", "frame",
                      "frameset", "audio", "video", "source", "base", "form", "input"}
TITLE = "Tintaro – Hilfe"
START_ANCHOR = "hlp_index"


class PageReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.problems = []
        self.ids = {}
        self.link_targets = []
        self.open_elements = []
        self.title = None
        self.charset = None
        self._title_text = None

    def _where(self):
        return "Zeile %d" % self.getpos()[0]

    def handle_starttag(self, tag, attrs):
        self._element(tag, attrs)
        if tag not in VOID_ELEMENTS:
            self.open_elements.append((tag, self.getpos()[0]))
        if tag == "title":
            self._title_text = ""

    def handle_startendtag(self, tag, attrs):
        self._element(tag, attrs)

    def handle_endtag(self, tag):
        if tag in VOID_ELEMENTS:
            return
        if not self.open_elements or self.open_elements[-1][0] != tag:
            expected = self.open_elements[-1][0] if self.open_elements else "nichts"
            self.problems.append("%s: </%s> schließt <%s>" % (self._where(), tag, expected))
            # Recover at the matching element, so one slip is reported once.
            for i in range(len(self.open_elements) - 1, -1, -1):
                if self.open_elements[i][0] == tag:
                    del self.open_elements[i:]
                    break
            return
        self.open_elements.pop()
        if tag == "title":
            self.title = self._title_text
            self._title_text = None

    def handle_data(self, data):
        if self._title_text is not None:
            self._title_text += data

    def _element(self, tag, attrs):
        where = self._where()
        if tag in FORBIDDEN_ELEMENTS:
            self.problems.append("%s: Element <%s> ist nicht erlaubt" % (where, tag))
        for name, value in attrs:
            value = value or ""
            if name == "src":
                self.problems.append("%s: <%s src=\"%s\"> lädt eine Ressource" % (where, tag, value))
            elif name.startswith("on"):
                self.problems.append("%s: Ereignis-Skript %s an <%s>" % (where, name, tag))
            elif name == "style" and re.search(r"url\s*\(|@import", value, re.IGNORECASE):
                self.problems.append("%s: style lädt eine Ressource: %s" % (where, value))
            elif name == "id":
                if value in self.ids:
                    self.problems.append("%s: id \"%s\" steht schon in Zeile %d"
                                         % (where, value, self.ids[value]))
                else:
                    self.ids[value] = self.getpos()[0]
            elif name == "href":
                if value.startswith("#") and len(value) > 1:
                    self.link_targets.append((value[1:], self.getpos()[0]))
                else:
                    self.problems.append("%s: Verweis \"%s\" führt aus der Seite hinaus"
                                         % (where, value))
            elif name == "charset" and tag == "meta":
                self.charset = value


def check(path):
    with open(path, "rb") as page:
        raw = page.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as error:
        return ["Byte %d: kein gültiges UTF-8 (%s)" % (error.start, error.reason)]
    problems = []
    if text.startswith("\ufeff"):
        problems.append("die Seite beginnt mit einer Byte-Order-Mark")
    if re.search(r"<\s*script", text, re.IGNORECASE):
        problems.append("die Seite enthält <script")

    reader = PageReader()
    reader.feed(text)
    reader.close()
    problems.extend(reader.problems)
    for tag, line in reader.open_elements:
        problems.append("Zeile %d: <%s> wird nie geschlossen" % (line, tag))

    if START_ANCHOR not in reader.ids:
        problems.append("id \"%s\" fehlt: dort öffnet die Hilfe" % START_ANCHOR)
    for target, line in reader.link_targets:
        if target not in reader.ids:
            problems.append("Zeile %d: Verweis auf \"#%s\" ohne passende id" % (line, target))
    if (reader.charset or "").lower() != "utf-8":
        problems.append("<meta charset=\"utf-8\"> fehlt")
    if reader.title != TITLE:
        problems.append("Titel ist %r statt %r" % (reader.title, TITLE))
    return problems


def main(argv):
    if len(argv) != 2:
        print("usage: check_help_page.py PAGE", file=sys.stderr)
        return 2
    try:
        problems = check(argv[1])
    except OSError as error:
        problems = ["%s: %s" % (argv[1], error.strerror)]
    for problem in problems:
        print("check_help_page: %s: %s" % (argv[1], problem), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
