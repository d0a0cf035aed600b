/*
 * Runs a step-by-step conversion of a data file from another program into the condominium's owners
 * and address lines. It shows the file one line at a time: the user says what each line holds,
 * then double-clicks the number, name and millesimi fields of an owner line. exec() runs Apertura
 * once. Apertura empties the owners and rows in condominio_, may convert an RTF file to text
 * first, and offers an automatic conversion when saved settings can be read. Otherwise
 * MostraIstruzioni drives steps 0 to 5 through ScegliOpzione, PremiComando and MarcaCampo, which
 * write the marked positions into conversione_.ImpostazioniConversione. Any ending goes through
 * ChiudiFinestra; if the window is not visible yet, it sets chiudiSubito_ so that exec or event
 * closes it later.
 */
#include "FLRDC.h"

#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace {
// "Conversione dati da altro programma"
constexpr const char* kTitolo = "RwqPH46H+&>32~`jfp0043O15]/>#377Fu~|}SI42[\\";

// Sizes in twips. The window is kLarghezza wide. The three lower panels share one top and one
// height, and the instruction panel is narrower than the window so that SpostaPannello can slide
// it aside.
constexpr double kLarghezza = 11520;
constexpr double kAltoPannelli = 1020;
constexpr double kLarghezzaIstruzioni = 7440;
constexpr double kAltezzaPannelli = 2520;

// The line field's first content until MostraRiga replaces it: 80 characters where every tenth is
// a letter instead of a digit, so columns can be counted.
const char* const kRighello =
    "123456789a123456789b123456789c123456789d123456789e123456789f123456789g123456789h";

// Labels hold plain text, so CR-LF pairs become single line feeds.
QString PerEtichetta(const QString& testo) {
    QString t = testo;
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A monospaced font for the data line and the example labels, so the fields of both line up column
// by column.
QFont CarattereRiga() {
    QFont f = Carattere(QStringLiteral("Courier New"), 9.6);
    f.setStyleHint(QFont::Monospace);
    return f;
}
} // namespace

// Finds the word at indice as {start, length}. A word is a run of non-blanks together with the
// spaces or tabs after it, or a run of blanks alone. For "AB  CD", index 1 gives {0, 4} and index
// 2 gives {2, 2}. An empty text gives {0, 0}, and an index outside the text is clamped first.
std::pair<int, int> CasellaRiga::Parola(const QString& testo, int indice) {
    const int n = static_cast<int>(testo.size());
    if (n == 0) return {0, 0};
    indice = std::clamp(indice, 0, n - 1);
    auto vuoto = [&](int i) {
        return testo.at(i) == QLatin1Char(' ') || testo.at(i) == QLatin1Char('\t');
    };
    const bool blank = vuoto(indice);
    int inizio = indice, fine = indice;
    while (inizio > 0 && vuoto(inizio - 1) == blank)
        --inizio;
    while (fine < n && vuoto(fine) == blank)
        ++fine;
    if (!blank)
        while (fine < n && vuoto(fine))
            ++fine;
    return {inizio, fine - inizio};
}

// Replaces the standard double-click selection so that trailing blanks are included, then calls
// SuDoppioClic.
void CasellaRiga::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // The character under the pointer: left or right of the nearest cursor position.
    const int x = e->position().toPoint().x();
    int indice = cursorPositionAt(e->position().toPoint());
    setCursorPosition(indice);
    // cursorPositionAt returns the nearest gap between characters. A pointer left of that gap
    // belongs to the character before it, so a click on the right half of character 3 gives gap 4
    // and then index 3. An index of -1 is clamped by Parola.
    if (x < cursorRect().center().x()) --indice;
    const auto [inizio, lunghezza] = Parola(text(), indice);
    setSelection(inizio, lunghezza);
    if (SuDoppioClic) SuDoppioClic();
}

QString FLRDC::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

// Frame2 and Frame3 sit at the same place and only one is shown at a time. Frame4, the
// instructions, is moved beside them by SpostaPannello.
FLRDC::FLRDC(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
             StatoConversione& conversione, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), condominio_(condominio), conversione_(conversione),
      file_(servizi, conversione) {
    setObjectName(QStringLiteral("FLRDC"));
    setWindowTitle(Titolo());
    ImpostaDimensioniTwips(kLarghezza, 4500);

    Frame1 = new QGroupBox(QStringLiteral("Riga file dati da convertire"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(CarattereComandi());
    PosizionaTwips(Frame1, 120, 120, kLarghezza - 240, 780);
    TxtRigaDaConvertire = new CasellaRiga(QString::fromLatin1(kRighello), Frame1);
    TxtRigaDaConvertire->setObjectName(QStringLiteral("TxtRigaDaConvertire"));
    TxtRigaDaConvertire->setFont(CarattereRiga());
    TxtRigaDaConvertire->setReadOnly(true);
    PosizionaTwips(TxtRigaDaConvertire, 120, 300, kLarghezza - 480, 360);
    // A double click in the data line is what records a field.
    TxtRigaDaConvertire->SuDoppioClic = [this] { MarcaCampo(); };

    Frame2 = new QGroupBox(QStringLiteral("La riga contiene: "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(CarattereComandi());
    PosizionaTwips(Frame2, 120, kAltoPannelli, 3720, kAltezzaPannelli);
    Frame3 = new QGroupBox(QStringLiteral("Numerazione condomini"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFont(CarattereComandi());
    PosizionaTwips(Frame3, 120, kAltoPannelli, 3720, kAltezzaPannelli);
    Label1 =
        new QLabel(QStringLiteral("I condomini sono numerati in ordine progressivo ?"), Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    PosizionaTwips(Label1, 240, 360, 3240, 840);

    static const char* const opzioni[] = {
        "Indirizzo condominio", "Nome /i proprietario/i e millesimi", "Altro", "Si", "No"};
    // The first three buttons choose what the line holds and go in Frame2. The last two answer the
    // numbering question in Frame3. ScegliOpzione receives the button's index.
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(opzioni[i]), i < 3 ? Frame2 : Frame3);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        if (i < 3)
            PosizionaTwips(o, 240, 360 + i * 420, 3360, 360);
        else
            PosizionaTwips(o, 480 + (i - 3) * 1440, 1380, 1200, 360);
        connect(o, &QRadioButton::clicked, this, [this, i] { ScegliOpzione(i); });
        Option1[i] = o;
    }

    Frame4 = new QGroupBox(QStringLiteral("  Istruzioni "), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setFont(CarattereComandi());
    PosizionaTwips(Frame4, 120, kAltoPannelli, kLarghezzaIstruzioni, kAltezzaPannelli);
    lblIstruzioni = new QLabel(Frame4);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setWordWrap(true);
    lblIstruzioni->setTextFormat(Qt::PlainText);
    lblIstruzioni->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(lblIstruzioni, 240, 300, kLarghezzaIstruzioni - 480, 1380);

    // Number, surname, first name and millesimi of an owner line, left to right.
    static const char* const esempio[] = {"", "1", "ROSSI ", "25,574", "GIOVANNI"};
    // Parallel to esempio. The surname (960) sits before the first name (1800), and the millesimi
    // (3000) come last.
    static const double sinistra[] = {240, 480, 960, 3000, 1800};
    static const double larghezza[] = {240, 480, 840, 1080, 1200};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QString::fromUtf8(esempio[i]), Frame4);
        l->setObjectName(QStringLiteral("LabelEsempio_%1").arg(i));
        l->setFont(CarattereRiga());
        l->setAlignment(Qt::AlignCenter);
        PosizionaTwips(l, sinistra[i], 1800, larghezza[i], 360);
        LabelEsempio[i] = l;
    }

    static const char* const comandi[] = {"Riga successiva", "Fine", "Annulla"};
    // "Riga successiva" lives inside Frame2. "Fine" and "Annulla" sit at the bottom right, 2040
    // twips apart: at 11520 - 120 - 2 × 2040 = 7320 and at 9360.
    for (int i = 0; i < 3; ++i) {
        auto* b = NuovoComando(i == 0 ? static_cast<QWidget*>(Frame2) : this,
                               QStringLiteral("Command1_%1").arg(i), QString::fromUtf8(comandi[i]));
        if (i == 0)
            PosizionaTwips(b, 240, 1800, 2400, 495);
        else
            PosizionaTwips(b, kLarghezza - 120 - (3 - i) * 2040, 3720, 1920, 495);
        connect(b, &QPushButton::clicked, this, [this, i] { PremiComando(i); });
        Command1[i] = b;
    }
    // The start-up state: Apertura and AzzeraConversione set the rest.
    Frame3->hide();
    Command1[Fine]->hide();
}

// The data file is closed however the window ends.
FLRDC::~FLRDC() {
    file_.Chiudi();
}

// Apertura runs only on the first call. Whenever it leaves chiudiSubito_ set, the dialog is never
// shown and the result is Rejected.
int FLRDC::exec() {
    if (!aperta_) {
        aperta_ = true;
        Apertura();
    }
    if (chiudiSubito_) {
        file_.Chiudi();
        return QDialog::Rejected;
    }
    return FinestraZelmora::exec();
}

bool FLRDC::event(QEvent* e) {
    const bool r = FinestraZelmora::event(e);
    // The base class handles the event first. A close that was requested while the window was
    // hidden takes effect when the window is next activated.
    if (e->type() == QEvent::WindowActivate && chiudiSubito_ && isVisible()) Chiudi();
    return r;
}

void FLRDC::keyPressEvent(QKeyEvent* e) {
    // While "Fine" is shown it is the window's cancel button.
    if (e->key() == Qt::Key_Escape && Command1[Fine]->isVisible()) {
        // While "Fine" is shown but disabled, Esc does nothing rather than reaching the base
        // class.
        if (Command1[Fine]->isEnabled()) PremiComando(Fine);
        return;
    }
    FinestraZelmora::keyPressEvent(e);
}

// The file is always closed first. A hidden window cannot be closed, so the request is left in
// chiudiSubito_ for exec or event.
void FLRDC::ChiudiFinestra() {
    file_.Chiudi();
    if (isVisible())
        Chiudi();
    else
        chiudiSubito_ = true;
}

void FLRDC::Apertura() {
    condominio_.Proprietari.Svuota();
    condominio_.RigheCondominio.Svuota();
    chiudiSubito_ = false;
    // An RTF file is converted to text before reading; if that fails, the window closes.
    if (FileRtf(conversione_.NomeFileDaConvertire) &&
        !ConvertiRtfInTesto(servizi_, percorsi_, conversione_)) {
        chiudiSubito_ = true;
        return;
    }
    // Saved settings that exist and can be read lead to the automatic offer instead of the manual
    // steps.
    if (QFileInfo::exists(percorsi_.FileImpostazioniConversione) &&
        LeggiScriviImpostazioniConversione(servizi_, percorsi_, conversione_, ModoLeggi)) {
        ProponiConversioneAutomatica();
        return;
    }
    automatico_ = false;
    AzzeraConversione();
    if (ApriFileDaConvertire()) MostraIstruzioni(0);
}

// The offer is a yes/no question. After an accepted automatic run, the window closes either way: a
// false result goes through step 5, which with automatico_ set presses "Fine" without converting
// again.
void FLRDC::ProponiConversioneAutomatica() {
    const EsitoOfferta esito = ::ProponiConversioneAutomatica(
        servizi_, condominio_, conversione_, file_, [this](const QString& testo) {
            return Messaggio(testo, StileMsg::Domanda + StileMsg::SiNo,
                             TestiConversione::TitoloAutomatica());
        });
    switch (esito) {
    case EsitoOfferta::ErroreLettura:
        chiudiSubito_ = true;
        return;
    case EsitoOfferta::Accettata:
        automatico_ = true;
        if (ConversioneAutomatica(servizi_, condominio_, conversione_, file_,
                                  [this](const QString& r) { MostraRiga(r); })) {
            ChiudiFinestra();
            return;
        }
        MostraIstruzioni(5);
        return;
    case EsitoOfferta::Rifiutata:
        automatico_ = false;
        AzzeraConversione();
        if (ApriFileDaConvertire()) MostraIstruzioni(0);
        return;
    }
}

// Returns whether manual work can go on. The first line is shown even on failure. An open error,
// or a file already at its last line, closes the window.
bool FLRDC::ApriFileDaConvertire() {
    const int errore = file_.Apri();
    MostraRiga(file_.Riga());
    if (errore || file_.UltimaRiga()) {
        // Nothing to convert.
        ChiudiFinestra();
        return false;
    }
    return true;
}

void FLRDC::MostraRiga(const QString& riga) {
    TxtRigaDaConvertire->setText(riga);
    // Putting the cursor back to 0 shows the start of a line longer than the field.
    TxtRigaDaConvertire->setCursorPosition(0);
}

// Brings the manual steps back to step 0: no line type, nothing being marked, the numbering answer
// cleared, the example hidden, and the number label pre-highlighted for step 2.
void FLRDC::AzzeraConversione() {
    condominio_.Proprietari.Svuota();
    condominio_.RigheCondominio.Svuota();
    // The address lines are recorded again from scratch: numbers left from an earlier
    // listing would take owner lines for address lines in the next automatic reading.
    ImpostazioniConversione& imp = conversione_.ImpostazioniConversione;
    imp.RigaEsclusa1 = imp.RigaEsclusa2 = imp.RigaEsclusa3 = 0;
    tipo_ = Tipo::Nessuno;
    marcatura_ = Marcatura::Nessuna;
    Command1[RigaSuccessiva]->setEnabled(false);
    Command1[Fine]->hide();
    Frame2->show();
    Frame3->hide();
    Frame4->show();
    for (QLabel* l : LabelEsempio)
        l->hide();
    Evidenzia(1);
    PulisciOpzioni(0, 4);
}

// Used after a failed mark when the user agrees to start over: everything is reset and the file is
// opened again.
void FLRDC::Ricomincia() {
    AzzeraConversione();
    if (ApriFileDaConvertire()) MostraIstruzioni(0);
}

// An auto-exclusive radio button cannot be unchecked by setChecked(false), so exclusivity is
// turned off around it. The range is inclusive: (0, 2) clears the line-type buttons and (0, 4)
// clears all five.
void FLRDC::PulisciOpzioni(int da, int a) {
    for (int i = da; i <= a; ++i) {
        Option1[i]->setAutoExclusive(false);
        Option1[i]->setChecked(false);
        Option1[i]->setAutoExclusive(true);
    }
}

// Each label gets the window's palette back, and only the chosen one is filled with the highlight
// colours. An index outside 0 to 4 leaves none highlighted.
void FLRDC::Evidenzia(int etichetta) {
    for (int i = 0; i < 5; ++i) {
        QLabel* l = LabelEsempio[i];
        QPalette p = palette();
        if (i == etichetta) {
            p.setColor(QPalette::Window, p.color(QPalette::Highlight));
            p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
        }
        l->setAutoFillBackground(i == etichetta);
        l->setPalette(p);
    }
}

// Centro gives (11520 − 7440) / 2 = 2040, and Destra gives 11520 − 120 − 7440 = 3960. At 3960 the
// panel clears Frame2 and Frame3, which end at 120 + 3720 = 3840.
void FLRDC::SpostaPannello(Pannello p) {
    const double sinistra = p == Pannello::Sinistra ? 120
                            : p == Pannello::Centro ? (kLarghezza - kLarghezzaIstruzioni) / 2
                                                    : kLarghezza - 120 - kLarghezzaIstruzioni;
    PosizionaTwips(Frame4, sinistra, kAltoPannelli, kLarghezzaIstruzioni, kAltezzaPannelli);
}

void FLRDC::AbilitaCasella(bool abilita) {
    TxtRigaDaConvertire->setEnabled(abilita);
    // The hand pointer shows when a double click will mark a field.
    TxtRigaDaConvertire->setCursor(abilita ? PuntatoreMano() : QCursor(Qt::ArrowCursor));
}

// Steps: 0 classifies the shown line, 1 asks whether the condomini are numbered, 2 to 4 mark the
// number, the name and the millesimi, and 5 waits for "Fine". Steps 2 and 3 show a "1" in the
// example only when Opzione is 1, so the example matches the file. Step 2 relies on the highlight
// that AzzeraConversione left on the number label.
void FLRDC::MostraIstruzioni(int passo) {
    static const QString finale = QStringLiteral(
        " e selezionarlo (fare doppio click). La riga dovrà apparire come nel seguente esempio:");
    switch (passo) {
    case 0:
        SpostaPannello(Pannello::Destra);
        Frame2->show();
        Frame3->hide();
        PulisciOpzioni(0, 2);
        AbilitaCasella(false);
        TestoPasso0();
        break;
    case 1:
        lblIstruzioni->setText(QStringLiteral(
            "Se il file contiene una colonna con la numerazione progressiva dei condomini fare "
            "click su 'si' nel riquadro accanto."));
        break;
    case 2:
        SpostaPannello(Pannello::Sinistra);
        AbilitaCasella(true);
        lblIstruzioni->setText(
            QStringLiteral("Portare il cursore sulla 'Riga file dati  da convertire', "
                           "posizionarlo sul numero del condomino") +
            finale);
        for (QLabel* l : LabelEsempio)
            l->show();
        LabelEsempio[1]->setText(
            conversione_.ImpostazioniConversione.Opzione == 1 ? QStringLiteral("1") : QString());
        break;
    case 3:
        SpostaPannello(Pannello::Centro);
        LabelEsempio[1]->setText(
            conversione_.ImpostazioniConversione.Opzione == 1 ? QStringLiteral("1") : QString());
        AbilitaCasella(true);
        for (QLabel* l : LabelEsempio)
            l->show();
        lblIstruzioni->setText(QStringLiteral("Posizionare il cursore sul nome del condomino") +
                               finale);
        Evidenzia(2);
        break;
    case 4:
        SpostaPannello(Pannello::Destra);
        lblIstruzioni->setText(QStringLiteral("Posizionare il cursore sul valore dei millesimi") +
                               finale);
        Evidenzia(3);
        break;
    case 5:
        SpostaPannello(Pannello::Sinistra);
        Command1[Fine]->show();
        for (QLabel* l : LabelEsempio)
            l->hide();
        // In automatic mode there is nothing to confirm, so step 5 goes straight on to "Fine".
        if (automatico_) {
            PremiComando(Fine);
            return;
        }
        lblIstruzioni->setText(
            QStringLiteral("Fare click su  'Fine' per effettuare la conversione"));
        TxtRigaDaConvertire->setFocus();
        // Reselects the marked millesimi, using the start and length saved by MarcaCampo.
        TxtRigaDaConvertire->setSelection(inizioMillesimi_, lunghezzaMillesimi_);
        break;
    default:
        break;
    }
}

void FLRDC::ScegliOpzione(int indice) {
    switch (indice) {
    case Indirizzo:
    case Altro:
    case Proprietari:
        // The button reads "Avanti" for an owner line, because it then leads to the marking steps
        // rather than to the next line. The instructions are rebuilt after the rename so that they
        // quote the current caption.
        tipo_ = indice == Indirizzo ? Tipo::Indirizzo
                : indice == Altro   ? Tipo::Altro
                                    : Tipo::Proprietari;
        Command1[RigaSuccessiva]->setText(
            indice == Proprietari ? QStringLiteral("Avanti") : QStringLiteral("Riga successiva"));
        TestoPasso0();
        Command1[RigaSuccessiva]->setEnabled(true);
        break;
    case Si:
        conversione_.ImpostazioniConversione.Opzione = 1;
        Frame3->hide();
        marcatura_ = Marcatura::Numero;
        MostraIstruzioni(2);
        break;
    case No:
        conversione_.ImpostazioniConversione.Opzione = 0;
        // No number column: one remembered from an earlier listing must not decide
        // which lines hold owners.
        conversione_.ImpostazioniConversione.InizioNumero = 0;
        Frame3->hide();
        marcatura_ = Marcatura::Nome;
        MostraIstruzioni(3);
        break;
    default:
        break;
    }
}

void FLRDC::PremiComando(int indice) {
    switch (indice) {
    case RigaSuccessiva:
        // For an owner line, the button opens the numbering question instead of reading on.
        if (tipo_ == Tipo::Proprietari) {
            Frame2->hide();
            Frame3->show();
            MostraIstruzioni(1);
            return;
        }
        // Each address line is recorded with its line number as it is passed.
        if (tipo_ == Tipo::Indirizzo)
            RegistraRigaIndirizzo(condominio_, conversione_, file_.Riga(), file_.NumeroRiga());
        // A true result ends the reading and closes the window.
        if (file_.LeggiRigaSuccessiva()) {
            ChiudiFinestra();
            return;
        }
        MostraRiga(file_.Riga());
        // On the last line, the previous choice and the enabled button are kept. Otherwise the new
        // line must be classified again before the button works.
        if (file_.UltimaRiga()) return;
        Command1[RigaSuccessiva]->setEnabled(false);
        PulisciOpzioni(0, 2);
        tipo_ = Tipo::Nessuno;
        return;
    case Fine:
        Frame4->hide();
        if (!automatico_) {
            // The manual path converts here. The automatic path has already converted.
            conversione_.ImpostazioniConversione.PrimaRigaDati = 0;
            ConComandiSospesi([&] {
                // The separator question is shown in the data line's font, so the character asked
                // about looks as it does in the line.
                const QString carattere = TxtRigaDaConvertire->font().toString();
                ConvertiProprietari(
                    servizi_, condominio_, conversione_, file_,
                    [&](QChar c) {
                        return servizi_.MostraMessaggioInCarattere(
                                   TestiConversione::DomandaSeparatore(c),
                                   StileMsg::Domanda + StileMsg::SiNo,
                                   TestiConversione::TitoloSeparatore(),
                                   carattere) == RispostaMsg::Si;
                    },
                    [this](const QString& r) { MostraRiga(r); });
            });
        }
        ChiudiFinestra();
        return;
    // Cancelling discards any owners and address lines already gathered.
    case Annulla:
        condominio_.Proprietari.Svuota();
        condominio_.RigheCondominio.Svuota();
        ChiudiFinestra();
        return;
    default:
        return;
    }
}

// Quotes the button's current caption, so the text reads "Avanti" or "Riga successiva" to match
// it.
void FLRDC::TestoPasso0() {
    lblIstruzioni->setText(PerEtichetta(
        QStringLiteral("Definire il contenuto della riga visualizzata facendo click su una "
                       "delle opzioni del riquadro a sinistra.\r\nPoi fare click su '") +
        Command1[RigaSuccessiva]->text() + QLatin1Char('\'')));
}

int FLRDC::Domanda(const QString& testo) {
    return Messaggio(testo, StileMsg::Domanda + StileMsg::SiNo, QString());
}

// Records the field just selected by a double click. Outside the marking steps, it only disables
// the line field. The start is the selection's start, or the cursor when nothing is selected.
// passo picks the step whose message is shown for an empty field.
void FLRDC::MarcaCampo() {
    if (marcatura_ == Marcatura::Nessuna || marcatura_ == Marcatura::Fatta) {
        AbilitaCasella(false);
        return;
    }
    const QString riga = TxtRigaDaConvertire->text();
    const QString selezione = TxtRigaDaConvertire->selectedText();
    const int inizio = TxtRigaDaConvertire->hasSelectedText()
                           ? TxtRigaDaConvertire->selectionStart()
                           : TxtRigaDaConvertire->cursorPosition();
    const int lunghezza = static_cast<int>(selezione.size());
    const QString testo = PulisciStringa(selezione);
    const int passo = marcatura_ == Marcatura::Numero ? 2 : marcatura_ == Marcatura::Nome ? 3 : 4;
    if (testo.isEmpty()) {
        Messaggio(TestiConversione::CampoVuoto(passo), StileMsg::Esclamazione, QString());
        return;
    }
    // The sum is taken in long long so that it cannot overflow before being compared with
    // ColonnaMassima.
    if (static_cast<long long>(inizio) + lunghezza > ColonnaMassima) {
        Messaggio(TestiConversione::ColonnaTroppoLontana(), StileMsg::Esclamazione, QString());
        return;
    }
    ImpostazioniConversione& imp = conversione_.ImpostazioniConversione;
    switch (marcatura_) {
    case Marcatura::Numero: {
        const NumeroMarcato m = MarcaNumero(inizio, lunghezza, testo);
        // For a missing number, Yes restarts the whole conversion and No leaves the step open for
        // another double click.
        if (m.valore < 1) {
            if (Domanda(TestiConversione::NumeroMancante()) == RispostaMsg::Si) Ricomincia();
            return;
        }
        // A first number above 1 needs confirming; No restarts.
        if (m.valore > 1 && Domanda(TestiConversione::NonPrimoCondomino()) != RispostaMsg::Si) {
            Ricomincia();
            return;
        }
        imp.InizioNumero = static_cast<int16_t>(m.inizio);
        imp.LunghezzaNumero = static_cast<int16_t>(m.lunghezza);
        marcatura_ = Marcatura::Nome;
        MostraIstruzioni(3);
        return;
    }
    case Marcatura::Nome:
        // Stored one-based: a name starting at index 9 is saved as 10.
        imp.InizioNome = static_cast<int16_t>(inizio + 1);
        marcatura_ = Marcatura::Millesimi;
        MostraIstruzioni(4);
        return;
    case Marcatura::Millesimi:
        if (MarcaMillesimi(riga, inizio, lunghezza, testo, imp, servizi_.SeparatoreDecimale)) {
            inizioMillesimi_ = inizio;
            // Uses the cleaned text's length rather than the selection's, which Parola may have
            // stretched over trailing blanks.
            lunghezzaMillesimi_ = static_cast<int>(testo.size());
            marcatura_ = Marcatura::Fatta;
            MostraIstruzioni(5);
            return;
        }
        // Whatever the answer, the failed selection is cleared.
        if (Domanda(TestiConversione::MillesimiNonValidi()) == RispostaMsg::Si) Ricomincia();
        TxtRigaDaConvertire->deselect();
        return;
    default:
        return;
    }
}
