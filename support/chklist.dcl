// State of the project: what is known and what remains to be done.
chklist : dialog {
  label = "Etat du projet";
  : list_box {
    key = "action";
    label = "Vérifications :";
    width = 60;
    height = 22;
    tabs = "4 8";
  }
  ok_only;
}
