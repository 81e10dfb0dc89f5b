// The LISP functions of the survey points: one table, defined in every drawing.
#pragma once

class tableFonctionsLisp;

// The 33 rows, the function code of each being its position.
const tableFonctionsLisp& fonctionsLispTopo();
