// Property sheets and pages.
#include "ui/dialog.h"
#include "ui/driver.h"
#include "ui/internal.h"
#include "ui/windowinternal.h"

using namespace zr::ui;

CPropertyPage::CPropertyPage(UINT templateId, UINT) : CDialog(templateId, nullptr) {}
CPropertyPage::CPropertyPage(const DialogTemplate& t) : CDialog(t, nullptr) {}

// SetActivePage calls OnInitDialog right before the first activation. So only later activations
// refresh the controls from the members with UpdateData(FALSE). DoModal sets the flag again after
// it closes.
BOOL CPropertyPage::OnSetActive() {
  if (firstSetActive_) firstSetActive_ = false;
  else UpdateData(FALSE);
  return TRUE;
}
// UpdateData(TRUE) reads and validates the controls. A FALSE result makes SetActivePage and apply
// keep this page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
BOOL CPropertyPage::OnApply() {
  OnOK();
  modified_ = false;
  return TRUE;
}
void CPropertyPage::OnReset() { OnCancel(); }
// loadTemplate is not const, hence the cast. A template that fails to load yields an empty
// caption.
std::string CPropertyPage::caption() const {
  if (const_cast<CPropertyPage*>(this)->loadTemplate()) return template_.caption;
  return {};
}

CPropertySheet::CPropertySheet(zr::ui::Text caption, CWnd* parent, UINT selectPage)
    : caption_(caption), parent_(parent), startPage_(selectPage) {}
CPropertySheet::~CPropertySheet() {
  if (isLive(m_hWnd)) destroyWindow(m_hWnd);
}
// A null page is ignored; the same page added twice is stored twice, since nothing checks for
// duplicates.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page != nullptr) pages_.push_back(page);
}
// An out-of-range index does nothing. If the removed page has a window, it is destroyed. active_
// is then clamped to the new last index, which is -1 once the list is empty.
void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* page = pages_[index];
  if (isLive(page->m_hWnd)) destroyWindow(page->m_hWnd);
  pages_.erase(pages_.begin() + index);
  if (active_ >= GetPageCount()) active_ = GetPageCount() - 1;
}
CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(active_); }

// Returns FALSE if the index is out of range or the sheet is not shown. Reselecting the active
// index succeeds without running OnKillActive or OnSetActive again.
BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* next = GetPage(index);
  if (next == nullptr || !isLive(m_hWnd)) return FALSE;
  if (index == active_) return TRUE;
  CPropertyPage* current = GetActivePage();
  if (current != nullptr && !current->OnKillActive()) return FALSE;
  // A page's window is created on its first activation only, hidden until OnSetActive accepts.
  // That way a refused activation never leaves two pages visible.
  bool created = isLive(next->m_hWnd);
  if (!created) {
    if (!next->loadTemplate()) return FALSE;
    next->createFromTemplate(m_hWnd, /*child=*/true);
    next->m_hWnd->visible = false;
    next->OnInitDialog();
  }
  if (!next->OnSetActive()) return FALSE;
  // The current page is hidden only after the next one has accepted activation.
  if (current != nullptr && isLive(current->m_hWnd)) current->m_hWnd->visible = false;
  if (isLive(next->m_hWnd)) next->m_hWnd->visible = true;
  active_ = index;
  m_hWnd->focus = next->m_hWnd;
  return TRUE;
}

// The active page is validated first. Then every page whose window exists gets OnApply, so pages
// never shown are skipped. The first page that refuses is brought forward and the sheet stays
// open.
bool CPropertySheet::apply() {
  CPropertyPage* current = GetActivePage();
  if (current != nullptr && !current->OnKillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = pages_[i];
    if (!isLive(page->m_hWnd)) continue;
    if (!page->OnApply()) {
      SetActivePage(i);
      return false;
    }
  }
  return true;
}

// Only pages that were created get OnReset; the sheet then ends with IDCANCEL.
void CPropertySheet::cancel() {
  for (CPropertyPage* page : pages_) {
    if (isLive(page->m_hWnd)) page->OnReset();
  }
  EndDialog(IDCANCEL);
}

void CPropertySheet::EndDialog(int result) {
  result_ = result;
  ended_ = true;
}

namespace {

class SheetSession : public ModalSession {
 public:
  explicit SheetSession(CPropertySheet& sheet) : sheet_(sheet) {}
  // The session also ends if a handler destroyed the sheet window directly.
  bool ended() const override { return sheet_.ended() || !isLive(sheet_.m_hWnd); }
  bool command(const std::vector<std::string>& words, std::string& error) override {
    const std::string& verb = words[0];
    bool ok = true;
    // "ok" closes the sheet only when apply succeeds on every created page. "apply" runs the same
    // check but always leaves the sheet open.
    if (zr::text::equalNoCase(verb, "ok")) {
      if (sheet_.apply()) sheet_.EndDialog(IDOK);
    } else if (zr::text::equalNoCase(verb, "cancel") || zr::text::equalNoCase(verb, "close")) {
      sheet_.cancel();
    } else if (zr::text::equalNoCase(verb, "apply")) {
      sheet_.apply();
    } else if (zr::text::equalNoCase(verb, "page")) {
      int index = 0;
      // The page number must name an existing page. The message gives the valid range, for example
      // 0 to 2 for three pages.
      if (words.size() < 2 || !detail::parseInt(words[1], index) || sheet_.GetPage(index) == nullptr) {
        error = "page N attendu (0 à " + std::to_string(sheet_.GetPageCount() - 1) + ")";
        return false;
      }
      sheet_.SetActivePage(index);
    } else {
      CPropertyPage* page = sheet_.GetActivePage();
      if (page == nullptr) {
        error = "aucune page";
        return false;
      }
      // Any other command goes to the controls of the active page's window.
      ok = detail::controlCommand(page->m_hWnd, words, error);
    }
    paintPending(sheet_.m_hWnd);
    return ok;
  }
  std::string render() const override {
    std::string out = "\n=== " + sheet_.caption() + " ===\npages:";
    for (int i = 0; i < sheet_.GetPageCount(); ++i) {
      out += std::string(" ") + (i == sheet_.GetActiveIndex() ? "*" : "") + std::to_string(i) + " " +
             detail::shownLabel(sheet_.GetPage(i)->caption());
    }
    out += "\n";
    CPropertyPage* page = sheet_.GetActivePage();
    if (page != nullptr) {
      std::string body = detail::renderWindow(page->m_hWnd);
      // renderWindow begins with "\n=== title ===\n". Searching from index 5 skips the opening
      // marker and finds the closing one, so cut + 4 starts right after the page's title line.
      size_t cut = body.find("===\n", 5);  // drop the page's own title line
      out += cut == std::string::npos ? body : body.substr(cut + 4);
    }
    return out;
  }
  std::string help() const override {
    return detail::controlHelp() + "  page N | apply (feuille de propriétés)\n";
  }
  // End of input acts as Cancel, so every created page gets OnReset.
  void endOfInput() override { sheet_.cancel(); }
  std::string name() const override { return sheet_.caption(); }
  bool isDialog() const override { return true; }

 private:
  CPropertySheet& sheet_;
};

}  // namespace

INT_PTR CPropertySheet::DoModal() {
  // Returns -1 when the sheet is already shown or has no pages.
  if (isLive(m_hWnd) || pages_.empty()) return -1;
  CWnd* owner = GetSafeOwner(parent_);
  HWND ownerWnd = owner != nullptr ? owner->m_hWnd : nullptr;
  HWND w = createWindow(WndKind::Dialog, 0, caption_, 0, CRect(0, 0, 460, 340), nullptr);
  w->owner = ownerWnd;
  w->object = this;
  m_hWnd = w;
  ended_ = false;
  // IDCANCEL is the result unless an "ok" command later ends the sheet with IDOK.
  result_ = IDCANCEL;
  active_ = -1;
  // The owner is disabled for the modal loop only if it was enabled before, and only then
  // re-enabled afterwards.
  bool ownerWasEnabled = isLive(ownerWnd) && ownerWnd->enabled;
  if (ownerWasEnabled) ::EnableWindow(ownerWnd, FALSE);
  HWND previousActive = ::SetActiveWindow(w);
  // A start page past the end falls back to the first page. If that page refuses activation, the
  // modal loop is skipped and result_ stays IDCANCEL.
  int first = static_cast<int>(startPage_) < GetPageCount() ? static_cast<int>(startPage_) : 0;
  if (SetActivePage(first)) {
    SheetSession session(*this);
    runModal(session);
  }
  if (ownerWasEnabled) ::EnableWindow(ownerWnd, TRUE);
  ::SetActiveWindow(previousActive != nullptr ? previousActive : ownerWnd);
  // The pages' windows go with the sheet's; the page objects stay the caller's.
  for (CPropertyPage* page : pages_) page->firstSetActive_ = true;
  if (isLive(m_hWnd)) destroyWindow(m_hWnd);
  active_ = -1;
  return result_;
}
