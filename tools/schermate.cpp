// Drives the program's own windows, as an administrator would, and saves a picture of each
// for the guide (scripts/schermate.sh runs it under Xvfb). Not part of the installed program.
//
//   zelmora_schermate CARTELLA_DATI CARTELLA_IMMAGINI prima|ripresa|foglio
//
// "prima": registers a condominium, prepares a meeting, runs the roll call and two items,
// then stops dead in the middle of the third, as a power cut would.
// "ripresa": starts again on the same data, accepts the resumption, ends and archives.
// "foglio": the preview of an import of owners from a spreadsheet.
// "video": a second meeting of the same condominium, mixed (some owners in the room, some
// connected): its convocations, its roll call with the connections, the vote by name.
// "documenti": the papers of the guide's meeting (the first owner's notice, the attendance
// sheet) as PDF in the data folder's "Documenti", for scripts/schermate.sh to picture.

#include "AccessoFile.h"
#include "Assemblee.h"
#include "Caratteri.h"
#include "Catene.h"
#include "ComboSemplice.h"
#include "DocumentiPdf.h"
#include "FAN.h"
#include "FIPF.h"
#include "FQRV.h"
#include "FVODG.h"
#include "FoglioElettronico.h"
#include "FrmMsgBoxMod.h"
#include "Globali.h"
#include "GrigliaFlex.h"
#include "GrigliaPresenze.h"
#include "ListaFile.h"
#include "Presenze.h"
#include "Ripresa.h"
#include "StileZelmora.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// Folder that Scatta saves every picture into. It is set once in main, from the second argument,
// before any picture is taken.
QString immagini;

// Prints the reason and ends the process at once with status 1. std::_Exit runs no destructors and
// unwinds none of the nested modal event loops, so a failure deep inside a chain of windows stops
// the whole run instead of returning into it.
[[noreturn]] void Errore(const QString& testo) {
    std::fprintf(stderr, "zelmora_schermate: %s\n", qPrintable(testo));
    std::_Exit(1);
}

// The click guard of the windows wants 0.3 s between clicks; this also lets them paint.
void Pausa(int ms = 400) {
    // QTest::qWait keeps processing events while it waits. The timers queued by Quando and
    // Sorveglia therefore keep firing during a pause.
    QTest::qWait(ms);
}

// Waits 600 ms so the window has painted, then takes its picture, saves it as nome.png in immagini
// and prints one line describing it. A picture that cannot be saved ends the run.
void Scatta(QWidget* w, const QString& nome) {
    Pausa(600);
    QPixmap foto;
    // On a real display the window is grabbed from the screen by its native id, so the picture
    // shows what is actually on screen. The offscreen platform has nothing to grab there, so this
    // step is skipped for it.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && w->screen())
        foto = w->screen()->grabWindow(w->winId());
    // When the screen grab is skipped or returns nothing, the widget renders itself into the
    // pixmap instead.
    if (foto.isNull()) foto = w->grab();
    if (!foto.save(immagini + QLatin1Char('/') + nome + QStringLiteral(".png")))
        Errore(QStringLiteral("immagine non salvata: ") + nome);
    // The Tab chain as the keyboard walks it, to compare with the picture.
    QStringList catena;
    // Walks the focus chain from the widget after w until it comes back to w or runs out. It keeps
    // only widgets visible within w that accept Tab focus and have no focus proxy, and marks
    // disabled ones with "(x)". A result such as "cmbNomi cmbMillesimi(x)" means Tab reaches the
    // second field only once it is enabled.
    for (QWidget* f = w->nextInFocusChain(); f && f != w; f = f->nextInFocusChain())
        if (f->isVisibleTo(w) && (f->focusPolicy() & Qt::TabFocus) && !f->focusProxy())
            catena << f->objectName() + (f->isEnabled() ? QString() : QStringLiteral("(x)"));
    // One line per picture: name, size and Tab chain. stdout is line-buffered in main, so each
    // line is already written when a later std::_Exit ends the process.
    std::printf("%s.png  %dx%d  Tab: %s\n", qPrintable(nome), foto.width(), foto.height(),
                qPrintable(catena.join(QLatin1Char(' '))));
}

// Runs `azione` on the modal window named `nome` once it is up and active.
void Quando(const QString& nome, std::function<void(QWidget*)> azione) {
    // Polls every 20 ms for a visible modal window with this objectName. The caller must queue
    // this before the click that opens the window, because a click opening a modal window returns
    // only after that window closes. The timer has no parent and deletes itself with deleteLater
    // once it has fired.
    auto* timer = new QTimer;
    auto inizio = std::make_shared<QElapsedTimer>();
    inizio->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* m = QApplication::activeModalWidget();
        if (m && m->isVisible() && m->objectName() == nome) {
            // Stopped before azione runs: azione usually opens further modal windows, whose nested
            // loops would otherwise let this timer fire again and run azione a second time.
            timer->stop();
            timer->deleteLater();
            m->activateWindow();
            (void)QTest::qWaitForWindowActive(m, 2000);
            azione(m);
        } else if (inizio->elapsed() > 15000) {
            // After 15 s the run ends. When the window in front is a message box, its Label1 text
            // goes into the error, so an unexpected message says what it was.
            QString testo;
            if (m && m->objectName() == QLatin1String("FrmMsgBoxMod"))
                if (auto* l = m->findChild<QLabel*>(QStringLiteral("Label1"))) testo = l->text();
            Errore(QStringLiteral("la finestra %1 non si è aperta (in primo piano: %2 %3)")
                       .arg(nome, m ? m->objectName() : QStringLiteral("nessuna"), testo));
        }
    });
    timer->start();
}

// Recursive search by objectName. A missing child ends the run, naming the child and the window
// that lacks it.
template <class T = QWidget> T* Trova(QWidget* w, const QString& nome) {
    auto* f = w->findChild<T*>(nome);
    if (!f) Errore(QStringLiteral("manca %1 in %2").arg(nome, w->objectName()));
    return f;
}

// Nothing should take long: a window that waits for an answer nobody gives stops the run.
void Sorveglia() {
    // Watchdog for the whole run. Every second it checks the time since the run started, not since
    // the last step, and after 100 s it ends the run, naming the modal window in front and its
    // Label1 text if it has one.
    auto* timer = new QTimer;
    auto inizio = std::make_shared<QElapsedTimer>();
    inizio->start();
    QObject::connect(timer, &QTimer::timeout, [inizio] {
        if (inizio->elapsed() < 100000) return;
        QWidget* m = QApplication::activeModalWidget();
        QString testo;
        if (m)
            if (auto* l = m->findChild<QLabel*>(QStringLiteral("Label1"))) testo = l->text();
        Errore(QStringLiteral("fermo in %1 %2").arg(m ? m->objectName() : QString(), testo));
    });
    timer->start(1000);
}

// Presses the named button like a user would. A missing or disabled button ends the run, and the
// pause comes first so the windows' click guard accepts the press.
void Clic(QWidget* w, const QString& nome) {
    auto* b = Trova<QAbstractButton>(w, nome);
    if (!b->isEnabled()) Errore(nome + QStringLiteral(" disabilitato"));
    Pausa();
    if (b->isCheckable())
        b->click(); // a press on an option's centre may miss its small circle
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

// The message box's button with this caption.
void Rispondi(QWidget* box, const QString& didascalia) {
    // Picks the first visible button whose caption matches exactly. The match is case-sensitive,
    // so "Ok" and "OK" are different; when no button matches, the run ends.
    for (auto* b : box->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->text() == didascalia) {
            Pausa();
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    Errore(QStringLiteral("nessun pulsante ") + didascalia);
}

// One key per character, accented letters included (QTest knows ASCII keys only).
void Tasti(QWidget* campo, const QString& testo) {
    // Each QChar goes as a press and a release with Key_unknown and the character as text only.
    // sendEvent delivers them straight to campo, whatever widget has the focus.
    for (const QChar c : testo) {
        QKeyEvent giu(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent su(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &giu);
        QApplication::sendEvent(campo, &su);
    }
}

// Typed key by key; "\n" is the Enter key.
void Digita(QWidget* w, const QString& nome, const QString& testo) {
    // For an editable combo box the keys go to its inner line edit, because that is the widget
    // that holds the text.
    QWidget* campo = Trova(w, nome);
    if (auto* c = qobject_cast<QComboBox*>(campo); c && c->lineEdit()) campo = c->lineEdit();
    campo->setFocus();
    // The text is split on '\n' and Enter is pressed between pieces. "Name\n", as used for the
    // owners, gives two pieces, "Name" and an empty one: the name is typed, Enter is pressed, and
    // nothing more is typed into whichever field then has the focus.
    const QStringList righe = testo.split(QLatin1Char('\n'));
    for (int i = 0; i < righe.size(); ++i) {
        if (i > 0) {
            QTest::keyClick(campo, Qt::Key_Return);
            // Enter may move to the next line, as it does in the address.
            if (QWidget* f = campo->window()->focusWidget()) campo = f;
        }
        Tasti(campo, righe[i]);
    }
}

// The first entry whose text matches exactly is scrolled into view and clicked at the centre of
// its rectangle in viewport coordinates. Scrolling first keeps that rectangle on screen. A missing
// entry ends the run.
void ClicLista(QListWidget* lista, const QString& testo) {
    const auto voci = lista->findItems(testo, Qt::MatchExactly);
    if (voci.isEmpty()) Errore(QStringLiteral("non in elenco: ") + testo);
    lista->scrollToItem(voci.first());
    Pausa();
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(voci.first()).center());
}

// Returns the first row whose trimmed text in colonnaNome equals nome, searching from row 1
// upwards. Row 0 is never matched. Errore does not return, so no value is needed after the loop.
int Riga(GrigliaFlex* griglia, int colonnaNome, const QString& nome) {
    for (int r = 1; r < griglia->Righe(); ++r)
        if (griglia->Testo(r, colonnaNome).trimmed() == nome) return r;
    Errore(QStringLiteral("non in griglia: ") + nome);
}

// Clicks a cell the way a mouse would. riga is a grid row, and the matching model row is riga - 1,
// as the scrollTo call shows. After scrolling, the cell's centre is mapped from grid to viewport
// coordinates, and the pointer is moved there before the press at the same point.
void ClicGriglia(GrigliaFlex* griglia, int riga, int colonna,
                 Qt::MouseButton pulsante = Qt::LeftButton) {
    griglia->scrollTo(griglia->model()->index(riga - 1, colonna));
    QWidget* vista = griglia->viewport();
    const QPoint p = vista->mapFrom(griglia, griglia->RettangoloCella(riga, colonna).center());
    Pausa();
    QTest::mouseMove(vista, p);
    QTest::mouseClick(vista, pulsante, {}, p);
}

// The combo of FSD and FIPS: an entry of its list, or the name typed.
void Scegli(QWidget* w, const QString& nome) {
    // An entry already in the combo's list is clicked. Any other name, such as a delegate who owns
    // nothing, is typed into the box.
    auto* combo = Trova<ComboSemplice>(w, QStringLiteral("Combo1"));
    if (combo->Lista()->findItems(nome, Qt::MatchExactly).isEmpty()) {
        combo->Casella()->setFocus();
        Tasti(combo->Casella(), nome);
    } else {
        ClicLista(combo->Lista(), nome);
    }
}

// Queues the answer to the delegate window; the caller's next grid click opens it. A picture is
// taken only when foto is given, after the choice and before confirming.
void Delega(const QString& delegato, const QString& foto = {}) {
    Quando(QStringLiteral("FSD"), [=](QWidget* w) {
        Scegli(w, delegato);
        if (!foto.isEmpty()) Scatta(w, foto);
        Clic(w, QStringLiteral("cmdImpostaDelegato_0"));
    });
}

// ---- The condominium of the guide ----

void Registro(QWidget* menu) {
    // Each step below queues the action for the window it expects, then clicks the button that
    // opens it. Because the clicks block until their windows close, the nested actions run in the
    // order they appear here.
    Scatta(menu, QStringLiteral("02-dati-condominii"));
    Quando(QStringLiteral("FIMC"), [](QWidget* fimc) {
        const char* const righe[] = {"Condominio \"Le Magnolie\"", "Via Libertà 112",
                                     "90143 PALERMO (PA)"};
        // Fields _1 to _3 receive the three address lines, righe[0] to righe[2].
        for (int n = 1; n <= 3; ++n)
            Digita(fimc, QStringLiteral("txtDescrizioneCondominio_%1").arg(n),
                   QString::fromUtf8(righe[n - 1]));
        Scatta(fimc, QStringLiteral("03-nome-indirizzo"));
        Quando(QStringLiteral("FIDP"), [](QWidget* fidp) {
            static const char* const proprietari[][2] = {
                {"Amato Giovanni", "84,5"},
                {"Barbera Rosalia", "72,3"},
                {"Cusumano Salvatore/Cusumano Maria", "96,12"},
                {"D'Angelo Francesca", "68,4"},
                {"Ferrara Marco/Lo Cascio Anna", "110,25"},
                {"Gallo Vincenzo", "79,88"},
                {"La Rosa Carmela", "91"},
                {"Messina Antonino", "88,65"},
                {"Orlando Giuseppe", "70,2"},
                {"Russo Teresa", "95,7"},
                {"Sciortino Paolo", "63"},
                {"Vitale Benedetta", "80"},
            };
            // Each owner: the name followed by Enter, then the thousandths written with a decimal
            // comma, then the command that adds the row.
            for (const auto& p : proprietari) {
                Digita(fidp, QStringLiteral("cmbNomi"), QString::fromUtf8(p[0]) + "\n");
                Digita(fidp, QStringLiteral("cmbMillesimi"), QString::fromUtf8(p[1]));
                Clic(fidp, QStringLiteral("cmdModificaCancella_2"));
            }
            Scatta(fidp, QStringLiteral("04-proprietari"));
            Quando(QStringLiteral("FRDC"), [](QWidget* frdc) {
                // The whole proposed file name is selected, so the typed name replaces it rather
                // than being added to it.
                Trova<QLineEdit>(frdc, QStringLiteral("txtNomeFileCondominio"))->selectAll();
                Digita(frdc, QStringLiteral("txtNomeFileCondominio"),
                       QStringLiteral("Le Magnolie"));
                Scatta(frdc, QStringLiteral("05-registra-condominio"));
                Clic(frdc, QStringLiteral("cmdRegistraAnnulla_0"));
            });
            Clic(fidp, QStringLiteral("Command1_1"));
        });
        Clic(fimc, QStringLiteral("cmdAvantiAnnulla_0"));
    });
    Clic(menu, QStringLiteral("cmdModDatiCond_0"));
    Clic(menu, QStringLiteral("cmdModDatiCond_3"));
}

void Preparazione(QWidget* menu) {
    Scatta(menu, QStringLiteral("06-dati-assemblea"));
    Quando(QStringLiteral("FSC"), [](QWidget* fsc) {
        ClicLista(Trova<ListaFile>(fsc, QStringLiteral("File1")), QStringLiteral("Le Magnolie"));
        Scatta(fsc, QStringLiteral("07-selezione-condominio"));
        Quando(QStringLiteral("FDGAmod"), [](QWidget* w) {
            // First convocation the day before, at 18:00; the second as proposed.
            Clic(w, QStringLiteral("cmdMeno_2"));
            // Three presses on cmdMeno_0 after one on cmdMeno_2. Together with the proposed values
            // they give the convocation described above.
            for (int i = 0; i < 3; ++i)
                Clic(w, QStringLiteral("cmdMeno_0"));
            Digita(w, QStringLiteral("txtPresso_0"),
                   QString::fromUtf8("Studio dell'amministratore, via Sciuti 40"));
            Digita(w, QStringLiteral("txtPresso_1"),
                   QString::fromUtf8("Sala condominiale, via Libertà 112"));
            Scatta(w, QStringLiteral("08-convocazioni"));
            Quando(QStringLiteral("FIODG"), [](QWidget* e) {
                const char* const voci[] = {
                    "Comunicazioni dell'amministratore.",
                    "Approvazione del rendiconto dell'esercizio 2025 e del relativo riparto.",
                    "Rifacimento dei prospetti: esame dei preventivi e delibera dei lavori.",
                    "Conferma dell'amministratore per il 2026/2027."};
                // The first item is typed into the field as it opens. Each later item first needs
                // btnOrdineDelGiorno_0, and only the first item gets optVotoSiNo_1.
                for (int i = 0; i < 4; ++i) {
                    if (i > 0) Clic(e, QStringLiteral("btnOrdineDelGiorno_0"));
                    Digita(e, QStringLiteral("txtTestoODG"), QString::fromUtf8(voci[i]));
                    if (i == 0) Clic(e, QStringLiteral("optVotoSiNo_1"));
                }
                Scatta(e, QStringLiteral("09-ordine-del-giorno"));
                Clic(e, QStringLiteral("btnOrdineDelGiorno_4"));
            });
            Clic(w, QStringLiteral("cmdAvantiAnnulla_0"));
        });
        Clic(fsc, QStringLiteral("cmdAvantiAnnulla_0"));
    });
    Clic(menu, QStringLiteral("cmdAvantiAnnulla_0"));
}

void Appello(QWidget* w) {
    auto* griglia = Trova<GrigliaFlex>(w, QStringLiteral("MSFlexGrid1"));
    // Roll-call grid columns: the owner's name, and the cell that opens the delegate window.
    enum { Nome = 1, ColDelega = 4 };
    auto riga = [griglia](const char* n) { return Riga(griglia, Nome, QString::fromUtf8(n)); };
    Scatta(w, QStringLiteral("11-appello-vuoto"));
    // A click on a name opens no window, so no Quando is queued for it. The Delega queued next is
    // answered by the click on the second owner's delegate cell.
    ClicGriglia(griglia, riga("Amato Giovanni"), Nome);
    Delega(QStringLiteral("Amato Giovanni"), QStringLiteral("13-delega"));
    ClicGriglia(griglia, riga("Barbera Rosalia"), ColDelega);
    Quando(QStringLiteral("FSV"), [](QWidget* o) {
        ClicLista(Trova<QListWidget>(o, QStringLiteral("List1")), QStringLiteral("Cusumano Maria"));
        Scatta(o, QStringLiteral("14-comproprietari"));
        Clic(o, QStringLiteral("cmdConfermaAnnulla_0"));
    });
    // The right button on a joint owners' row opens FSV, which was queued just above, to choose
    // which of them is present.
    ClicGriglia(griglia, riga("Cusumano Salvatore/Cusumano Maria"), Nome, Qt::RightButton);
    ClicGriglia(griglia, riga("Ferrara Marco/Lo Cascio Anna"), Nome);
    ClicGriglia(griglia, riga("La Rosa Carmela"), Nome);
    ClicGriglia(griglia, riga("Russo Teresa"), Nome);
    Delega(QStringLiteral("Avv. Paolo Greco"));
    ClicGriglia(griglia, riga("Messina Antonino"), ColDelega);
    Delega(QStringLiteral("Russo Teresa"));
    ClicGriglia(griglia, riga("Vitale Benedetta"), ColDelega);
    ClicGriglia(griglia, riga("Orlando Giuseppe"), Nome);
    Quando(QStringLiteral("FIPS"), [](QWidget* p) {
        Scegli(p, QStringLiteral("La Rosa Carmela"));
        Scatta(p, QStringLiteral("15-presidente"));
        Clic(p, QStringLiteral("cmdImpostaPresSegr_0"));
    });
    Clic(w, QStringLiteral("cmdPresidenteSegretario_0"));
    Quando(QStringLiteral("FIPS"), [](QWidget* p) {
        Scegli(p, QStringLiteral("Rag. Silvia Randazzo"));
        Clic(p, QStringLiteral("cmdImpostaPresSegr_0"));
    });
    Clic(w, QStringLiteral("cmdPresidenteSegretario_1"));
    Scatta(w, QStringLiteral("12-appello"));
    // The same roll call under the keyboard: the current row framed in the grid.
    griglia->setFocus();
    // Home, then three Down keys, move the current row so that the next picture shows it framed in
    // the grid.
    QTest::keyClick(griglia, Qt::Key_Home);
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(griglia, Qt::Key_Down);
    Scatta(w, QStringLiteral("28-appello-da-tastiera"));
    // Queued before cmdAvantiAnnulla_0 below, which closes the roll call and opens the voting
    // window. Everything from here to the end of the run happens inside that window.
    Quando(QStringLiteral("FVODG"), [](QWidget* v) {
        Scatta(v, QStringLiteral("16-voce-non-votata"));
        Digita(v, QStringLiteral("TxtNote"),
               QString::fromUtf8("L'amministratore riferisce sui lavori di manutenzione "
                                 "dell'ascensore.\nNessuno chiede la parola."));
        Clic(v, QStringLiteral("cmdAvantiAnnulla_0"));
        Clic(v, QStringLiteral("CmdUnanimita"));
        Scatta(v, QStringLiteral("17-unanimita"));
        Clic(v, QStringLiteral("cmdAvantiAnnulla_0"));

        auto* g = Trova<GrigliaFlex>(v, QStringLiteral("MSFlexGrid1"));
        auto r = [g](const char* n) { return Riga(g, FVODG::ColNome, QString::fromUtf8(n)); };
        Digita(v, QStringLiteral("TxtNote"),
               QString::fromUtf8("Il Presidente illustra i tre preventivi pervenuti."));
        ClicGriglia(g, r("Ferrara Marco/Lo Cascio Anna"), FVODG::ColSi);
        ClicGriglia(g, r("Orlando Giuseppe"), FVODG::ColNo);
        // Gallo Vincenzo arrives.
        Quando(QStringLiteral("FMP"), [](QWidget* m) {
            // In the attendance window, clicking an absent owner's name records that owner's
            // arrival. The picture is taken before confirming.
            auto* pg = Trova<GrigliaPresenze>(m, QStringLiteral("MSFlexGrid1"));
            ClicGriglia(pg, Riga(pg, ColonnaPresenze::Nome, QStringLiteral("Gallo Vincenzo")),
                        ColonnaPresenze::Nome);
            Scatta(m, QStringLiteral("19-variazioni-presenze"));
            Clic(m, QStringLiteral("cmdAvantiAnnulla_0"));
        });
        Clic(v, QStringLiteral("CmdAggiungiTogli"));
        // Amato Giovanni votes apart for Barbera Rosalia, whom he represents.
        Quando(QStringLiteral("FVD"), [](QWidget* d) {
            auto* dg = Trova<GrigliaFlex>(d, QStringLiteral("MSFlexGrid1"));
            // Row 1, column 4 of the delegate's grid: one vote cast separately for the represented
            // owner.
            ClicGriglia(dg, 1, 4);
            Scatta(d, QStringLiteral("20-voti-del-delegato"));
            Clic(d, QStringLiteral("cmdAvantiAnnulla_0"));
        });
        // The click on the delegate's name opens FVD, which was queued above; the clicks after it
        // vote in the main grid.
        ClicGriglia(g, r("Amato Giovanni"), FVODG::ColNome);
        ClicGriglia(g, r("Amato Giovanni"), FVODG::ColSi);
        ClicGriglia(g, r("Gallo Vincenzo"), FVODG::ColAs);
        Scatta(v, QStringLiteral("18-votazione"));
        // The power goes: nothing more is written, the working folder stays.
        std::fflush(stdout);
        // std::_Exit runs no destructors and no atexit handlers, so nothing the program would
        // write on closing is written. Status 0 tells the calling script the stop was intended,
        // and the flush first makes sure no printed output is lost.
        std::_Exit(0);
    });
    Clic(w, QStringLiteral("cmdAvantiAnnulla_0"));
}

// The run is meant to end by std::_Exit inside Appello. If the click on btnComandiPrincipali_0
// ever returns, the meeting window closed before that point, and the run ends with an error.
void Prima(FQRV& principale) {
    Scatta(&principale, QStringLiteral("01-finestra-principale"));
    Quando(QStringLiteral("FMMC"), Registro);
    Clic(&principale, QStringLiteral("btnComandiPrincipali_2"));
    Quando(QStringLiteral("FIMDA"), Preparazione);
    Clic(&principale, QStringLiteral("btnComandiPrincipali_1"));
    Quando(QStringLiteral("FSFDA"), [](QWidget* s) {
        Scatta(s, QStringLiteral("10-scelta-assemblea"));
        Quando(QStringLiteral("FAA"), Appello);
        Clic(s, QStringLiteral("cmdSelezioneFile_0"));
    });
    Clic(&principale, QStringLiteral("btnComandiPrincipali_0"));
    Errore(QStringLiteral("l'assemblea si è chiusa prima del previsto"));
}

// Queued before the main window loads: the question comes from the start-up.
void Ripresa() {
    // Queued before Carica because the resumption question appears during the main window's
    // start-up. Answering "Si" leads into the interrupted vote.
    Quando(QStringLiteral("FrmMsgBoxMod"), [](QWidget* box) {
        Scatta(box, QStringLiteral("21-ripresa"));
        Quando(QStringLiteral("FVODG"), [](QWidget* v) {
            auto* g = Trova<GrigliaFlex>(v, QStringLiteral("MSFlexGrid1"));
            Scatta(v, QStringLiteral("22-votazione-ripresa"));
            // The remaining votes are completed twice: once for the interrupted item, and again
            // after one Sì in row 1 of the next item's grid.
            Clic(v, QStringLiteral("optVotiRimanenti_1"));
            Clic(v, QStringLiteral("CmdRimanenti"));
            Clic(v, QStringLiteral("cmdAvantiAnnulla_0"));
            ClicGriglia(g, 1, FVODG::ColSi);
            Clic(v, QStringLiteral("optVotiRimanenti_1"));
            Clic(v, QStringLiteral("CmdRimanenti"));
            Quando(QStringLiteral("FVA"), [](QWidget* e) {
                Scatta(e, QStringLiteral("23-editor-verbale"));
                // The end-of-meeting message comes from cmdStampaFine_1 in the minutes editor. It
                // is answered with "Ok", and the run then unwinds back to main.
                Quando(QStringLiteral("FrmMsgBoxMod"), [](QWidget* fine) {
                    Scatta(fine, QStringLiteral("24-fine-assemblea"));
                    Rispondi(fine, QStringLiteral("Ok"));
                });
                Clic(e, QStringLiteral("cmdStampaFine_1"));
            });
            Clic(v, QStringLiteral("cmdAvantiAnnulla_0"));
        });
        Rispondi(box, QStringLiteral("Si"));
    });
}

// An administrator's sheet as accounting programs give it: a title, a heading, the flats'
// numbers, joint owners in a column of their own, a row of totals.
void AnteprimaFoglio(Globali& g, const QString& cartella) {
    // Each row's cells are title, heading, one owner per flat (with joint owners in their own
    // column), a row with no figure, and the totals.
    static const char* const righe[][5] = {
        {"Condominio \"Le Magnolie\" - Via Libertà 112, Palermo", "", "", "", ""},
        {"N°", "Proprietario", "Comproprietario", "Scala", "Millesimi"},
        {"1", "Amato Giovanni", "", "A", "84,5"},
        {"2", "Barbera Rosalia", "", "A", "72,3"},
        {"3", "Cusumano Salvatore", "Cusumano Maria", "A", "96,12"},
        {"4", "D'Angelo Francesca", "", "A", "68,4"},
        {"5", "Ferrara Marco", "Lo Cascio Anna", "B", "110,25"},
        {"6", "Gallo Vincenzo", "", "B", "79,88"},
        {"7", "La Rosa Carmela", "", "B", "91"},
        {"8", "Messina Antonino", "", "B", "88,65"},
        {"9", "Orlando Giuseppe", "", "C", "70,2"},
        {"10", "Di Stefano Nicolò", "", "C", "95,7"},
        {"11", "Sciortino Paolo", "", "C", "63,000004"},
        {"12", "Vitale Benedetta", "", "C", "80"},
        {"13", "Box condominiale", "", "", "n.d."},
        {"", "Totale", "", "", "1000"},
    };
    Foglio f;
    f.nome = QStringLiteral("Proprietari");
    f.colonne = 5;
    for (int i = 0; i < int(std::size(righe)); ++i) {
        RigaFoglio riga;
        // An empty row under the title and one above the totals.
        riga.numero = i + 1 + (i >= 1) + (i >= 15);
        for (int c = 0; c < 5; ++c) {
            CellaFoglio cella{QString::fromUtf8(righe[i][c]), std::nullopt};
            bool numero = false;
            // A decimal comma is read as a point, so "84,5" becomes 84.5, while "n.d." fails and
            // stays text only. Only rows from index 2 on get a numeric value, so the title and
            // heading stay plain text.
            const double v = QString(cella.testo).replace(u',', u'.').toDouble(&numero);
            if (i >= 2 && numero) cella.numero = v;
            riga.celle.push_back(cella);
        }
        f.righe.push_back(riga);
    }
    const QString file = cartella + QStringLiteral("/Magnolie 2026.xlsx");
    QFile uscita(file);
    // An open failure, or a write that returns 0 or -1 bytes, ends the run.
    if (!uscita.open(QIODevice::WriteOnly) ||
        uscita.write(ScriviFoglio(f, FormatoFoglio::Xlsx)) <= 0)
        Errore(QStringLiteral("foglio non scritto"));
    uscita.close();
    Quando(QStringLiteral("FIPF"), [](QWidget* w) {
        Scatta(w, QStringLiteral("25-anteprima-foglio"));
        Clic(w, QStringLiteral("cmdAvantiAnnulla_1"));
    });
    // The chooser lambda returns the sheet just written instead of asking the user, so the import
    // goes straight to its preview window, FIPF, queued above. The lambda captures file by
    // reference, which holds because the call finishes before this function returns.
    ApriImportazioneFoglio(g, g, g, nullptr, [&](QWidget*) { return file; });
}

// The mixed meeting, an hour after the guide's: prepared, its roll call, the vote by name of
// those connected; then the program stops (nothing of it is needed afterwards).
void Videoconferenza(FQRV& principale) {
    // The same pattern as the first meeting: the menu chain is queued, then opened by
    // btnComandiPrincipali_1, and it returns once the meeting is prepared.
    Quando(QStringLiteral("FIMDA"), [](QWidget* menu) {
        Quando(QStringLiteral("FSC"), [](QWidget* fsc) {
            ClicLista(Trova<ListaFile>(fsc, QStringLiteral("File1")),
                      QStringLiteral("Le Magnolie"));
            Quando(QStringLiteral("FDGAmod"), [](QWidget* w) {
                // The next day (minutes of their own), at 22:00.
                Clic(w, QStringLiteral("cmdPiù_7"));
                Clic(w, QStringLiteral("cmdPiù_5"));
                Digita(w, QStringLiteral("txtPresso_1"),
                       QString::fromUtf8("Sala condominiale, via Libertà 112"));
                // optModalita_2 selects the mixed form, which is why the platform and link fields
                // are filled right after it.
                Clic(w, QStringLiteral("optModalita_2"));
                Digita(w, QStringLiteral("txtPiattaforma"), QStringLiteral("Jitsi Meet"));
                Digita(w, QStringLiteral("txtCollegamento"),
                       QStringLiteral("https://meet.jit.si/MagnolieAssemblea"));
                Scatta(w, QStringLiteral("29-convocazioni-videoconferenza"));
                Quando(QStringLiteral("FIODG"), [](QWidget* e) {
                    Digita(e, QStringLiteral("txtTestoODG"),
                           QString::fromUtf8("Rifacimento dei prospetti: delibera dei lavori."));
                    Clic(e, QStringLiteral("btnOrdineDelGiorno_4"));
                });
                Clic(w, QStringLiteral("cmdAvantiAnnulla_0"));
            });
            Clic(fsc, QStringLiteral("cmdAvantiAnnulla_0"));
        });
        Clic(menu, QStringLiteral("cmdAvantiAnnulla_0"));
    });
    Clic(&principale, QStringLiteral("btnComandiPrincipali_1"));
    Quando(QStringLiteral("FSFDA"), [](QWidget* s) {
        auto* lista = Trova<ListaFile>(s, QStringLiteral("File1"));
        // The meeting is picked by the time shown in its entry's text rather than by its position,
        // since the list also holds the guide's first meeting.
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().contains(QStringLiteral("ore 22,00")))
                ClicLista(lista, lista->item(i)->text());
        Quando(QStringLiteral("FAA"), [](QWidget* w) {
            auto* griglia = Trova<GrigliaFlex>(w, QStringLiteral("MSFlexGrid1"));
            namespace C = ColonnaPresenze;
            auto riga = [griglia](const char* n) {
                return Riga(griglia, C::Nome, QString::fromUtf8(n));
            };
            // Three owners are marked present by their name cells and three as connected by their
            // connection cells. Then a delegate is set through the queued FSD.
            for (const char* n : {"Amato Giovanni", "La Rosa Carmela", "Orlando Giuseppe"})
                ClicGriglia(griglia, riga(n), C::Nome);
            for (const char* n : {"Ferrara Marco/Lo Cascio Anna", "Gallo Vincenzo", "Russo Teresa"})
                ClicGriglia(griglia, riga(n), C::Collegamento);
            Delega(QStringLiteral("Russo Teresa"));
            ClicGriglia(griglia, riga("Messina Antonino"), C::Delegato);
            Quando(QStringLiteral("FIPS"), [](QWidget* p) {
                Scegli(p, QStringLiteral("La Rosa Carmela"));
                Clic(p, QStringLiteral("cmdImpostaPresSegr_0"));
            });
            Clic(w, QStringLiteral("cmdPresidenteSegretario_0"));
            Quando(QStringLiteral("FIPS"), [](QWidget* p) {
                Scegli(p, QStringLiteral("Rag. Silvia Randazzo"));
                Clic(p, QStringLiteral("cmdImpostaPresSegr_0"));
            });
            Clic(w, QStringLiteral("cmdPresidenteSegretario_1"));
            Scatta(w, QStringLiteral("30-appello-collegati"));
            Quando(QStringLiteral("FVODG"), [](QWidget* v) {
                Quando(QStringLiteral("FAN"), [](QWidget* a) {
                    Pausa();
                    // Two presses of S in the roll-call-by-name window, each after the pause the
                    // click guard needs. The picture is taken after them.
                    QTest::keyClick(a, Qt::Key_S);
                    Pausa();
                    QTest::keyClick(a, Qt::Key_S);
                    Scatta(a, QStringLiteral("31-appello-nominale"));
                    std::fflush(stdout);
                    // As in the first run, the run stops here with status 0; none of this meeting
                    // is needed afterwards.
                    std::_Exit(0);
                });
                Clic(v, QStringLiteral("cmdAppelloNominale"));
            });
            Clic(w, QStringLiteral("cmdAvantiAnnulla_0"));
        });
        Clic(s, QStringLiteral("cmdSelezioneFile_0"));
    });
    Clic(&principale, QStringLiteral("btnComandiPrincipali_0"));
    Errore(QStringLiteral("l'assemblea in videoconferenza si è chiusa prima del previsto"));
}

// The papers of the one meeting prepared in "prima", as the meeting data menu writes them.
int Documenti(Globali& g) {
    // Exactly one file must be in the meetings folder, the one left by "prima". None or several
    // ends the run.
    const QStringList assemblee = QDir(g.CartellaAssemblee).entryList(QDir::Files);
    if (assemblee.size() != 1) Errore(QStringLiteral("attesa una sola assemblea preparata"));
    QString errore;
    // On failure LeggiDatiDocumenti answers no value and fills errore, which is then printed.
    const std::optional<DatiDocumenti> dati = LeggiDatiDocumenti(g, g, assemblee[0], errore);
    if (!dati) Errore(errore);
    const QString cartella = g.PercorsoProgramma + QStringLiteral("/Documenti");
    QDir().mkpath(cartella);
    // Notices only for the owner at index 0, dated today.
    const QByteArray avviso = PdfAvvisi(*dati, {0}, QDate::currentDate());
    const QByteArray foglio = PdfFoglioPresenze(*dati);
    // Both PDFs are written with the program's own file access. If either write fails, the run
    // ends.
    if (!g.disco.ScriviFileSicuro(cartella + QStringLiteral("/avviso.pdf"), avviso).ok() ||
        !g.disco.ScriviFileSicuro(cartella + QStringLiteral("/foglio.pdf"), foglio).ok())
        Errore(QStringLiteral("documenti non scritti"));
    // Becomes the process's exit status through main.
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelmora"));
    const QStringList argomenti = QApplication::arguments();
    // The program's name plus exactly three arguments are required, and the third must be one of
    // the five modes.
    if (argomenti.size() != 4 ||
        (argomenti[3] != QLatin1String("prima") && argomenti[3] != QLatin1String("ripresa") &&
         argomenti[3] != QLatin1String("foglio") && argomenti[3] != QLatin1String("documenti") &&
         argomenti[3] != QLatin1String("video"))) {
        std::fputs("uso: zelmora_schermate CARTELLA_DATI CARTELLA_IMMAGINI "
                   "prima|ripresa|foglio|documenti|video\n",
                   stderr);
        return 2;
    }
    immagini = argomenti[2];
    // Line-buffered output, so each printed line reaches the script before any later std::_Exit.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Started first, so the 100-second limit covers the whole run.
    Sorveglia();
    QDir().mkpath(immagini);
    ImpostaSostituzioniCaratteri();
    // QApplication takes ownership of the style.
    QApplication::setStyle(new StileZelmora);

    // Wired as the program wires its main window, with its real message box and clock.
    MessaggiConFinestra messaggi;
    OrologioDiSistema orologio;
    Globali g(messaggi, orologio);
    g.ImpostaPercorsi(argomenti[1]);
    // The sheet mode needs no main window: the data folder is created, the decimal separator is
    // set to a comma for this run, and the preview is driven directly.
    if (argomenti[3] == QLatin1String("foglio")) {
        QDir().mkpath(argomenti[1]);
        g.SeparatoreDecimale = QStringLiteral(",");
        AnteprimaFoglio(g, argomenti[1]);
        return 0;
    }
    if (argomenti[3] == QLatin1String("documenti")) return Documenti(g);
    // Built with the program's own chains and shown before Carica, so the start-up windows have a
    // visible parent.
    FQRV principale(g, CateneDelProgramma(g));
    principale.show();
    const bool ripresa = argomenti[3] == QLatin1String("ripresa");
    if (ripresa) Ripresa();
    principale.Carica(QLocale(QLocale::Italian, QLocale::Italy));
    // For a resumption, Carica returns only after the queued resumption chain has closed its last
    // window, so reaching this line means the run succeeded.
    if (ripresa) return 0;
    (void)QTest::qWaitForWindowExposed(&principale);
    if (argomenti[3] == QLatin1String("video")) {
        Videoconferenza(principale);
        return 1;
    }
    Prima(principale);
    return 1;
}
