#pragma once

class QFrame;
class QLabel;
class QString;
class QWidget;

// The banner of the menus and of the main window: a sunken frame (`Picture1`) holding a title
// in large dark-red Times bold italic, centred and wrapped. The caller places both.
QFrame* NuovaCorniceStriscione(QWidget* genitore);
QLabel* NuovoTitoloStriscione(QWidget* cornice, const QString& nome, const QString& testo,
                              double punti);
