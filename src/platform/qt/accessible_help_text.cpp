/*
 * Presents a text browser's page to screen readers as a document with text, selection and caret
 * access, and with one child object per link. findLinks walks the document's fragments, joins
 * neighbouring fragments that share a target into one link, and registers an AccessibleLink for
 * each; the result is kept until the document revision changes, when the old interfaces are
 * deleted and the scan is redone. Every child query calls findLinks first, so indexes match the
 * current page. A link takes focus by selecting its own range in the browser and follows its
 * target through runSoon; announceSelectedLink turns such a selection into a focus event.
 */
#include "platform/qt/accessible_help_text.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <algorithm>
#include <utility>

#include "platform/qt/accessible_controls.h"

namespace tintaro::qt {
namespace {

// One link of the help text: named by its text, followed by its press action.
class AccessibleLink : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // `start` and `end` are document positions; the browser is held through a QPointer, so the link
  // reports itself invalid instead of pointing at a deleted browser.
  AccessibleLink(QTextBrowser* browser, int start, int end, QString href,
                 std::function<void(const QUrl&)> follow)
      : m_browser(browser),
        m_start(start),
        m_end(end),
        m_href(std::move(href)),
        m_follow(std::move(follow)) {}

  bool isValid() const override { return !m_browser.isNull(); }
  // The link has no QObject of its own; it exists only as an interface registered by id.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(m_browser.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text kind) const override {
    if (!isValid()) {
      return {};
    }
    if (kind == QAccessible::Name) {
      // simplified() collapses line breaks and runs of spaces inside the link text, e.g. "Open\n
      // file" becomes "Open file".
      return range().selectedText().simplified();
    }
    if (kind == QAccessible::Description) {
      return m_href;
    }
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) {
      return {};
    }
    // The box is the union of the caret rectangles at the link's two ends, in viewport
    // coordinates, then mapped to the screen.
    QTextCursor at = range();
    at.setPosition(m_start);
    QRect area = m_browser->cursorRect(at);
    at.setPosition(m_end);
    area = area.united(m_browser->cursorRect(at));
    return QRect(m_browser->viewport()->mapToGlobal(area.topLeft()), area.size());
  }
  QAccessible::Role role() const override { return QAccessible::Link; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    const QTextCursor cursor = m_browser->textCursor();
    // Focus means the browser has focus and its selection is exactly this link's range, the state
    // that keyboard navigation between links leaves.
    state.focused = m_browser->hasFocus() && cursor.selectionStart() == m_start &&
                    cursor.selectionEnd() == m_end;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  void doAction(const QString& action) override {
    if (!isValid()) {
      return;
    }
    if (action == setFocusAction()) {
      // Where the Tab key would put it: the link selected, ready for Enter.
      m_browser->setFocus(Qt::OtherFocusReason);
      m_browser->setTextCursor(range());
      return;
    }
    if (action == pressAction()) {
      // A relative href is resolved against the page's URL, e.g. "b.html" on ".../help/a.html"
      // gives ".../help/b.html".
      const QUrl target = m_browser->source().resolved(QUrl(m_href));
      // The callback is copied into the lambda, so the call still works if a later findLinks
      // deletes this interface before the event loop runs it.
      runSoon(m_browser.data(), [follow = m_follow, target] { follow(target); });
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QTextCursor range() const {
    QTextCursor cursor(m_browser->document());
    cursor.setPosition(m_start);
    cursor.setPosition(m_end, QTextCursor::KeepAnchor);
    return cursor;
  }

  QPointer<QTextBrowser> m_browser;
  int m_start;
  int m_end;
  QString m_href;
  std::function<void(const QUrl&)> m_follow;
};

}  // namespace

AccessibleHelpText::AccessibleHelpText(QTextBrowser* browser,
                                       std::function<void(const QUrl&)> follow)
    : QAccessibleWidget(browser, QAccessible::Document), m_follow(std::move(follow)) {}

// The link interfaces are registered with QAccessible by id, so they must be deleted here
// explicitly.
AccessibleHelpText::~AccessibleHelpText() {
  for (const QAccessible::Id id : m_linkIds) {
    QAccessible::deleteAccessibleInterface(id);
  }
}

void* AccessibleHelpText::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) {
    return static_cast<QAccessibleTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(type);
}

void AccessibleHelpText::findLinks() const {
  QTextDocument* document = browser()->document();
  // The previous scan is reused while the document revision is unchanged and an id exists for
  // every link.
  if (document->revision() == m_revision && m_linkIds.size() == m_links.size()) {
    return;
  }
  // The old interfaces are deleted before rescanning, so an id a tool got from an earlier page no
  // longer resolves.
  for (const QAccessible::Id id : m_linkIds) {
    QAccessible::deleteAccessibleInterface(id);
  }
  m_linkIds.clear();
  m_links.clear();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QString href = fragment.charFormat().anchorHref();
      // Fragments that are not anchors, or that are anchors without an href, are skipped.
      if (!fragment.charFormat().isAnchor() || href.isEmpty()) {
        continue;
      }
      const int start = fragment.position();
      const int end = start + fragment.length();
      // A link whose text changes its look comes in several fragments.
      if (!m_links.empty() && m_links.back().end == start && m_links.back().href == href) {
        // E.g. fragments 10–14 and 14–18 with the same href become one link 10–18; a gap, or
        // another href, starts a new link.
        m_links.back().end = end;
      } else {
        m_links.push_back({start, end, href});
      }
    }
  }
  // Ids are registered only after merging, so `m_linkIds[i]` is always the interface for
  // `m_links[i]`.
  for (const Link& link : m_links) {
    m_linkIds.push_back(QAccessible::registerAccessibleInterface(
        new AccessibleLink(browser(), link.start, link.end, link.href, m_follow)));
  }
  m_revision = document->revision();
}

int AccessibleHelpText::childCount() const {
  findLinks();
  return static_cast<int>(m_linkIds.size());
}

QAccessibleInterface* AccessibleHelpText::child(int index) const {
  findLinks();
  if (index < 0 || index >= static_cast<int>(m_linkIds.size())) {
    return nullptr;
  }
  // The index is checked above, so the cast to size_t cannot wrap.
  return QAccessible::accessibleInterface(m_linkIds[static_cast<std::size_t>(index)]);
}

int AccessibleHelpText::indexOfChild(const QAccessibleInterface* child) const {
  findLinks();
  // uniqueId takes a non-const pointer; the id found is then looked up among this page's link ids,
  // and anything else gives -1.
  const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
  const auto found = std::find(m_linkIds.begin(), m_linkIds.end(), id);
  return found == m_linkIds.end() ? -1 : static_cast<int>(found - m_linkIds.begin());
}

QAccessibleInterface* AccessibleHelpText::childAt(int x, int y) const {
  // Coordinates are screen positions, compared with each link's screen rect; the first link that
  // contains the point wins, and text outside every link gives null.
  for (int i = 0; i < childCount(); ++i) {
    QAccessibleInterface* link = child(i);
    if (link != nullptr && link->rect().contains(x, y)) {
      return link;
    }
  }
  return nullptr;
}

int AccessibleHelpText::selectedLink() const {
  findLinks();
  const QTextCursor cursor = browser()->textCursor();
  for (std::size_t i = 0; i < m_links.size(); ++i) {
    // Only a selection that matches a link's range exactly counts; a partial selection gives -1.
    if (cursor.selectionStart() == m_links[i].start && cursor.selectionEnd() == m_links[i].end) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void AccessibleHelpText::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  // There is only ever one selection, index 0; with none, both offsets report 0.
  const QTextCursor cursor = browser()->textCursor();
  *startOffset = 0;
  *endOffset = 0;
  if (selectionIndex == 0 && cursor.hasSelection()) {
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
  }
}

int AccessibleHelpText::selectionCount() const {
  return browser()->textCursor().hasSelection() ? 1 : 0;
}

// Adding a selection replaces the existing one, since the browser holds only one.
void AccessibleHelpText::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void AccessibleHelpText::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) {
    QTextCursor cursor = browser()->textCursor();
    cursor.clearSelection();
    browser()->setTextCursor(cursor);
  }
}

void AccessibleHelpText::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) {
    return;
  }
  // The cursor is anchored at the start and extended to the end; an end before the start leaves a
  // backward selection.
  QTextCursor cursor(browser()->document());
  const int last = characterCount();
  cursor.setPosition(std::clamp(startOffset, 0, last));
  cursor.setPosition(std::clamp(endOffset, 0, last), QTextCursor::KeepAnchor);
  browser()->setTextCursor(cursor);
}

int AccessibleHelpText::cursorPosition() const {
  return browser()->textCursor().position();
}

void AccessibleHelpText::setCursorPosition(int position) {
  QTextCursor cursor(browser()->document());
  cursor.setPosition(std::clamp(position, 0, characterCount()));
  browser()->setTextCursor(cursor);
}

QString AccessibleHelpText::text(int startOffset, int endOffset) const {
  const int last = characterCount();
  QTextCursor cursor(browser()->document());
  cursor.setPosition(std::clamp(startOffset, 0, last));
  cursor.setPosition(std::clamp(endOffset, 0, last), QTextCursor::KeepAnchor);
  // As the page's plain text: line breaks and plain spaces, not the document's own separators.
  return cursor.selection().toPlainText();
}

int AccessibleHelpText::characterCount() const {
  // QTextDocument counts the final paragraph separator, so one is subtracted; an empty page
  // reports 1 and gives 0.
  return browser()->document()->characterCount() - 1;
}

QRect AccessibleHelpText::characterRect(int offset) const {
  QTextCursor cursor(browser()->document());
  cursor.setPosition(std::clamp(offset, 0, characterCount()));
  // cursorRect is in viewport coordinates, so the top-left corner is mapped to the screen from the
  // viewport, not from the browser.
  const QRect area = browser()->cursorRect(cursor);
  return QRect(browser()->viewport()->mapToGlobal(area.topLeft()), area.size());
}

int AccessibleHelpText::offsetAtPoint(const QPoint& point) const {
  const QPoint local = browser()->viewport()->mapFromGlobal(point);
  // cursorForPosition returns the nearest position, so a point outside the text still maps to some
  // offset.
  return browser()->cursorForPosition(local).position();
}

void AccessibleHelpText::scrollToSubstring(int startIndex, int endIndex) {
  // The range is selected first, which leaves the caret at its end; that caret is then scrolled
  // into view.
  setSelection(0, startIndex, endIndex);
  browser()->ensureCursorVisible();
}

// No text attributes are offered; every offset reports an empty run at itself.
QString AccessibleHelpText::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

void announceSelectedLink(QTextBrowser* browser) {
  // Nothing is sent when no assistive technology is listening.
  if (!QAccessible::isActive()) {
    return;
  }
  // Null when the browser's interface is not an AccessibleHelpText, and then nothing is announced.
  auto* text = dynamic_cast<AccessibleHelpText*>(QAccessible::queryAccessibleInterface(browser));
  if (text == nullptr) {
    return;
  }
  if (const int link = text->selectedLink(); link >= 0) {
    // The event names the link child itself, so the screen reader reads that link rather than the
    // whole page.
    QAccessibleEvent focus(text->child(link), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

}  // namespace tintaro::qt
