#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "wizards/model/wizard_buttons.h"

// The page sequence of one wizard run and the pages it owns. Pages are added in order; a page
// is either one the sheet holds as a member (added by reference, never owned here) or one made
// for this run (adopted: owned here from then on). Removing pages from the sequence never
// destroys them: an adopted page lives until the list goes, after every page has left the
// sequence, so a page that removes and re-adds pages from one of its own handlers never loses an
// object it is still using. `Page` is the sheet's page class; the list only stores pointers.
// User-interface thread only.
template <class Page>
class WizardPageList {
 public:
  WizardPageList() = default;
  WizardPageList(const WizardPageList&) = delete;
  WizardPageList& operator=(const WizardPageList&) = delete;
  ~WizardPageList() {
    m_pages.clear();
    m_owned.clear();
  }

  // queries
  int Count() const { return static_cast<int>(m_pages.size()); }
  int LastIndex() const { return Count() - 1; }
  Page* At(int index) const { return index >= 0 && index < Count() ? m_pages[static_cast<size_t>(index)] : nullptr; }
  // The page's index in the sequence, or -1 when it is not in it.
  int IndexOf(const Page& page) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), &page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
  }
  bool Contains(const Page& page) const { return IndexOf(page) >= 0; }
  // Every page object this run has owned so far (in the sequence or not).
  const std::vector<std::unique_ptr<Page>>& OwnedPages() const { return m_owned; }
  // The buttons the done-flag rule gives `page` at its place in the sequence (Back only when it
  // is not in it).
  WizardButtons ButtonsFor(bool done, const Page& page) const {
    const int index = IndexOf(page);
    return index < 0 ? WizardButtons{} : WizardButtonsFor(done, index, LastIndex());
  }

  // commands
  // Appends a page the caller keeps; a page already in the sequence is not added twice.
  Page& Add(Page& page) {
    if (!Contains(page)) m_pages.push_back(&page);
    return page;
  }
  // Appends a page made for this run and takes it over.
  Page& Adopt(std::unique_ptr<Page> page) {
    Page& added = *page;
    m_owned.push_back(std::move(page));
    m_pages.push_back(&added);
    return added;
  }
  // While the sequence has more than index + 1 pages, takes its last page out; returns the pages
  // taken out, last first. Index -1 empties it.
  std::vector<Page*> RemoveAfter(int index) {
    std::vector<Page*> removed;
    const int keep = std::max(index + 1, 0);
    while (Count() > keep) {
      removed.push_back(m_pages.back());
      m_pages.pop_back();
    }
    return removed;
  }

 private:
  std::vector<Page*> m_pages;
  std::vector<std::unique_ptr<Page>> m_owned;
};
