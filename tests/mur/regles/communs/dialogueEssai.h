// A file of dialogs named neither after its class nor after its family.
#pragma once
