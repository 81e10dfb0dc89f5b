// Dialog 138 "Infos block": the description of a block definition picked in the drawing (its
// comments and its description records), shown and changed.
#pragma once

#include "blocInfo.h"
#include "compat/cstring.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// The template of dialog 138, registered with the module's other templates.
zr::ui::DialogTemplate modeleCommentaireBlock();

class CDlgCommentaireBlock : public CDialog {
 public:
  enum { IDD = 138 };
  explicit CDlgCommentaireBlock(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

  BOOL OnInitDialog() override;

  // The three texts of the shown block: its comments, its own record's text, its first entity's.
  CString commentaires;
  CString texteBloc;
  CString texteEntite;
  descripteurBlock bloc;

 protected:
  // The person picks a block reference, then a text whose string becomes the description
  // proposed.
  void OnChoisir();
  // The description typed or chosen becomes the block's, when it is not empty.
  void OnModifier();

 private:
  // The fields from the shown block; disabled while there is none.
  void rafraichir();

  CComboBox descriptions_;
  DECLARE_MESSAGE_MAP()
};
