#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <vector>

namespace tintaro::qt {

// The help page as a screen reader needs it: a document whose text can be read, with each of
// its links an object of its own that can be named, reached and followed. The toolkit shows a
// text browser as one label, its links out of reach.
class AccessibleHelpText : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // `follow` goes to a link's target, as a click on the link does.
  AccessibleHelpText(QTextBrowser* browser, std::function<void(const QUrl&)> follow);
  ~AccessibleHelpText() override;
  AccessibleHelpText(const AccessibleHelpText&) = delete;
  AccessibleHelpText& operator=(const AccessibleHelpText&) = delete;

  void* interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // Text.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  using QAccessibleWidget::text;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // The link whose text the browser's cursor selects, as keyboard navigation does, or -1.
  int selectedLink() const;

 private:
  struct Link {
    int start;
    int end;
    QString href;
  };
  QTextBrowser* browser() const { return static_cast<QTextBrowser*>(widget()); }
  // The links of the page shown, found again when the page changes.
  void findLinks() const;

  std::function<void(const QUrl&)> m_follow;
  mutable int m_revision = -1;
  mutable std::vector<Link> m_links;
  mutable std::vector<QAccessible::Id> m_linkIds;
};

// Tells a screen reader that the link the keyboard selected in `browser` has the focus.
void announceSelectedLink(QTextBrowser* browser);

}  // namespace tintaro::qt
