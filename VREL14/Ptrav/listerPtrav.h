// C:ListerPtrav: the stations of the current profile in a table.
#pragma once

int lspListerPtrav();  // C:ListerPtrav
