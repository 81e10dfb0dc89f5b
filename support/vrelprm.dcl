// Contour settings of the terrain model: the two intervals and their colours.
paramvrel : dialog {
  label = "Paramètres des courbes de niveau";
  : boxed_column {
    label = "Courbes secondaires";
    : row {
      : edit_box {
        key = "PasSecond";
        label = "Equidistance :";
        mnemonic = "E";
        edit_width = 10;
      }
      : image_button {
        key = "CoulSecond";
        width = 4;
        height = 1.5;
        color = 7;
      }
    }
  }
  : boxed_column {
    label = "Courbes maîtresses";
    : row {
      : edit_box {
        key = "PasMaitr";
        label = "Equidistance :";
        mnemonic = "q";
        edit_width = 10;
      }
      : image_button {
        key = "Coulmaitr";
        width = 4;
        height = 1.5;
        color = 7;
      }
    }
  }
  spacer_1;
  ok_cancel;
}
