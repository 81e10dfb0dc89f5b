// Confirmation dialog: a message and two buttons answering yes (1) or no (0).
confirmation : dialog {
  label = "Confirmation";
  : text {
    key = "txt";
    width = 50;
    label = "";
  }
  : row {
    : button {
      key = "oui";
      label = "Oui";
      mnemonic = "O";
      is_default = true;
      width = 12;
    }
    : button {
      key = "non";
      label = "Non";
      mnemonic = "N";
      is_cancel = true;
      width = 12;
    }
  }
}
