#pragma once

#include <initializer_list>

class QWidget;

// The order Tab goes through a window's controls, one after the other (hidden or disabled ones
// are skipped as Tab goes). A control with inner parts (a grid, a text box) may only be the
// last: put first, Qt 6.4 leaves its inner parts in a ring of their own, which Tab never leaves.
void OrdineTab(std::initializer_list<QWidget*> controlli);

// Return presses the command button that has the focus, as under a keyboard user's hands;
// elsewhere it presses the window's default command. For windows that have one.
void InvioAlComandoConFuoco(QWidget* finestra);
