/*
 * Previews a spreadsheet and turns its rows into the owners of a new condominium. The constructor
 * takes a sheet that has already been read, guesses the role of each column with IndovinaColonne,
 * fills the grid with RiempiGriglia, and then calls Aggiorna. Aggiorna builds the owners from
 * foglio_ and scelta_, colours the rows and writes the summary and the notes. Clicks on the grid
 * change scelta_, and choosing a sheet replaces foglio_; each change reruns the same steps.
 * "Avanti ..." hands the owners to the condominium in hand and opens the owners editor; after a
 * save, RegistraRecapiti writes the sheet's contact details to the register. EsportaProprietari
 * performs the reverse: owners and register details to a spreadsheet file.
 */
#include "FIPF.h"

#include "Anagrafe.h"
#include <QSet>

#include "AccessoFile.h"
#include "Caratteri.h"
#include "Conversione.h"
#include "FunNum.h"
#include "FunStrin.h"
#include "GrigliaFlex.h"
#include "MDQRV.h"
#include "Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// "Importazione dei proprietari da un foglio elettronico"
constexpr const char* kTitolo =
    "XuoI_@Z3820?39;$owp00W\\ZL31#34,>we33~@08ZX1D22$353509i-qwG]4445Q+%3035";

// Converts centimetres to twips, the unit PosizionaTwips and ImpostaDimensioniTwips take.
constexpr double Cm(double cm) {
    return cm * TwipsPerCm;
}

// What the grid shows of each kind of row.
const StileCella kPrimaIntestazione{QColor(), QColor(128, 128, 128), true};
const StileCella kIntestazione{QColor(220, 230, 255), QColor(), false};
const StileCella kScartata{QColor(255, 222, 222), QColor(), true};
const StileCella kCambiata{QColor(255, 246, 200), QColor(), false};

QLabel* Etichetta(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* l = new QLabel(testo, genitore);
    l->setObjectName(nome);
    l->setFont(CarattereComandi());
    return l;
}
} // namespace

QString FIPF::Titolo() {
    return DecodificaTesto(QLatin1String(kTitolo));
}

FIPF::FIPF(ServiziProgramma& servizi, const Percorsi& percorsi, CondominioInMano& condominio,
           const QString& percorso, EsitoFoglio letto, QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), condominio_(condominio), percorso_(percorso),
      foglio_(std::move(letto.foglio)) {
    // The opener passes false for modifica, because an imported condominium is a new one.
    ApriProprietari = [this](bool modificheCatena, QWidget* genitore) {
        return ::ApriProprietari(servizi_, percorsi_, condominio_, false, modificheCatena,
                                 genitore);
    };
    setObjectName(QStringLiteral("FIPF"));
    setWindowTitle(Titolo());
    // The window is 20 cm wide with 0.5 cm margins, so `interno` is 19 cm.
    const double larghezza = Cm(20), margine = Cm(0.5), interno = larghezza - 2 * margine;

    lblFile = Etichetta(QString(), QStringLiteral("lblFile"), this);
    PosizionaTwips(lblFile, margine, Cm(0.3), interno, Cm(0.6));
    // The path is shortened in the middle to fit the label's pixel width; the tooltip holds the
    // whole path.
    lblFile->setText(lblFile->fontMetrics().elidedText(QStringLiteral("File: ") +
                                                           QDir::toNativeSeparators(percorso),
                                                       Qt::ElideMiddle, Px(interno)));
    lblFile->setToolTip(QDir::toNativeSeparators(percorso));

    lblFoglio = Etichetta(QStringLiteral("Foglio:"), QStringLiteral("lblFoglio"), this);
    PosizionaTwips(lblFoglio, margine, Cm(1.05), Cm(1.6), Cm(0.6));
    cmbFoglio = new QComboBox(this);
    cmbFoglio->setObjectName(QStringLiteral("cmbFoglio"));
    cmbFoglio->setFont(CarattereComandi());
    // A hidden sheet is listed, marked, and read only when chosen.
    for (qsizetype i = 0; i < letto.fogli.size(); ++i)
        cmbFoglio->addItem(letto.nascosti.value(i)
                               ? letto.fogli.at(i) + QStringLiteral(" (nascosto)")
                               : letto.fogli.at(i));
    cmbFoglio->setCurrentIndex(letto.indice);
    cmbFoglio->setEnabled(letto.fogli.size() > 1);
    // Remembered so that RichiestaChiusura can tell a sheet the user chose from the one read at
    // opening.
    foglioPredefinito_ = letto.indice;
    cmbFoglio->setAccessibleName(lblFoglio->text());
    lblFoglio->setBuddy(cmbFoglio);
    PosizionaTwips(cmbFoglio, margine + Cm(1.7), Cm(1.0), Cm(8), Cm(0.7));

    lblIstruzioni = Etichetta(
        QStringLiteral("Un clic sull'intestazione di una colonna ne cambia il ruolo: Nome, 2° "
                       "proprietario (unito al nome con \"/\"), Millesimi, nessuno. Un clic sul "
                       "numero di una riga ne fa la riga d'intestazione; un altro la toglie."),
        QStringLiteral("lblIstruzioni"), this);
    lblIstruzioni->setFont(Carattere(QStringLiteral("MS Sans Serif"), 9.6));
    lblIstruzioni->setWordWrap(true);
    PosizionaTwips(lblIstruzioni, margine, Cm(1.85), interno, Cm(1.2));

    grdAnteprima = new GrigliaFlex(this);
    grdAnteprima->setObjectName(QStringLiteral("grdAnteprima"));
    grdAnteprima->setAccessibleName(QStringLiteral("Anteprima del foglio"));
    grdAnteprima->setFont(Carattere(QStringLiteral("MS Sans Serif"), 9.6));
    PosizionaTwips(grdAnteprima, margine, Cm(3.05), interno, Cm(7.9));
    grdAnteprima->ImpostaPuntatore(PuntatoreMano());

    lblRiepilogo = Etichetta(QString(), QStringLiteral("lblRiepilogo"), this);
    lblRiepilogo->setFont(
        Carattere(CarattereComandi().family(), CarattereComandi().pointSizeF(), true));
    // Two lines, so that the reason for a refusal stays inside the window.
    lblRiepilogo->setWordWrap(true);
    lblRiepilogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PosizionaTwips(lblRiepilogo, margine, Cm(11.05), interno, Cm(1.0));
    lstNote = new QListWidget(this);
    lstNote->setObjectName(QStringLiteral("lstNote"));
    lstNote->setAccessibleName(QStringLiteral("Righe scartate o cambiate"));
    lstNote->setFont(Carattere(QStringLiteral("MS Sans Serif"), 9.6));
    PosizionaTwips(lstNote, margine, Cm(12.15), interno, Cm(2.25));

    cmdAvantiAnnulla[Avanti] =
        NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_0"), QStringLiteral("Avanti ..."));
    cmdAvantiAnnulla[Annulla] =
        NuovoComando(this, QStringLiteral("cmdAvantiAnnulla_1"), QStringLiteral("Annulla"));
    PosizionaTwips(cmdAvantiAnnulla[Avanti], margine, Cm(14.8), Cm(2.6), Cm(0.85));
    PosizionaTwips(cmdAvantiAnnulla[Annulla], larghezza - margine - Cm(2.6), Cm(14.8), Cm(2.6),
                   Cm(0.85));
    for (int i : {Avanti, Annulla})
        connect(cmdAvantiAnnulla[i], &QPushButton::clicked, this, [this, i] { Premi(i); });
    RegistraComando(cmbFoglio);
    ImpostaDimensioniTwips(larghezza, Cm(16.1));

    connect(grdAnteprima, &GrigliaFlex::Clic, this, &FIPF::ClicGriglia);
    // activated fires only on a user's choice, not on the setCurrentIndex call above.
    connect(cmbFoglio, &QComboBox::activated, this, &FIPF::ScegliFoglio);
    // A note leads to its row.
    connect(lstNote, &QListWidget::currentRowChanged, this, [this](int n) {
        // The list reports -1 when it is cleared by Aggiorna.
        if (n < 0 || size_t(n) >= proprietari_.note.size()) return;
        const int numero = proprietari_.note[size_t(n)].riga;
        for (size_t i = 0; i < foglio_.righe.size(); ++i)
            if (foglio_.righe[i].numero == numero) {
                // The note's sheet row is grid row i+1. Putting row i-2 at the top leaves three
                // rows of context above it; for example, i = 10 shows grid rows 8 to 10 above row
                // 11. Near the start, row 1 is used.
                grdAnteprima->ImpostaRigaInAlto(std::max(1, int(i) - 2));
                break;
            }
    });

    // The order matters: Aggiorna writes headings and styles into the columns that RiempiGriglia
    // has just laid out.
    scelta_ = IndovinaColonne(foglio_);
    RiempiGriglia();
    Aggiorna();
}

// The text a cell shows in the grid: a number as the user's spreadsheet shows it, on one line.
QString FIPF::TestoCella(const CellaFoglio& cella) const {
    // Numbers are written with the program's decimal separator; line breaks and tabs become
    // spaces, so that a cell stays on one line.
    QString t =
        cella.numero ? TestoDoppio(*cella.numero, servizi_.SeparatoreDecimale) : cella.testo;
    for (QChar& x : t)
        if (x == QLatin1Char('\n') || x == QLatin1Char('\r') || x == QLatin1Char('\t'))
            x = QLatin1Char(' ');
    return t;
}

void FIPF::RiempiGriglia() {
    // An empty sheet still gets one column.
    const int colonne = std::max(foglio_.colonne, 1);
    QString formato = QStringLiteral("^Riga");
    for (int c = 0; c < colonne; ++c)
        formato += QStringLiteral("|<") + NomeColonna(c);
    grdAnteprima->ImpostaRidisegno(false);
    grdAnteprima->ImpostaFormato(formato);
    grdAnteprima->ImpostaColonneFisse(1);
    // The columns share the grid's width by the length of the owners' texts (within bounds;
    // many columns scroll), each at least as wide as its longest text shown. A title above
    // the heading does not count.
    std::vector<double> pesi(size_t(colonne), 16), minimi(size_t(colonne), Cm(1.8));
    const QFontMetrics metrica(grdAnteprima->font());
    // With no heading row, intestazione is -1 and measuring starts at row 0; at most 200 rows are
    // measured.
    const size_t primaRiga = size_t(std::max(0, scelta_.intestazione + 1));
    for (size_t i = primaRiga; i < foglio_.righe.size() && i < primaRiga + 200; ++i)
        for (size_t c = 0; c < foglio_.righe[i].celle.size(); ++c) {
            // Texts are cut to 60 characters, and weights are later capped at 40. For longest
            // texts of 10, 30 and 80 characters, the weights become 16, 30 and 40, so the width is
            // shared 16/86, 30/86 and 40/86.
            const QString t = TestoCella(foglio_.righe[i].celle[c]).left(60);
            pesi[c] = std::max(pesi[c], double(t.size()));
            minimi[c] = std::max(minimi[c], TwipsDaPx(metrica.horizontalAdvance(t) + 12));
        }
    double somma = 0;
    for (double& p : pesi)
        somma += (p = std::min(p, 40.0));
    // The width left over once the 1.3 cm row-number column and another 0.8 cm are taken off.
    const double larghezza = TwipsDaPx(grdAnteprima->width()) - Cm(1.3) - Cm(0.8);
    grdAnteprima->ImpostaLarghezzaColonna(0, Cm(1.3));
    for (int c = 1; c <= colonne; ++c)
        grdAnteprima->ImpostaLarghezzaColonna(
            c, std::clamp(std::max(larghezza * pesi[size_t(c - 1)] / somma, minimi[size_t(c - 1)]),
                          Cm(1.8), Cm(8)));
    // Emptied first: the cells of the sheet shown before must not stay under the new one's.
    grdAnteprima->ImpostaRighe(1);
    grdAnteprima->ImpostaRighe(int(foglio_.righe.size()) + 1);
    for (size_t i = 0; i < foglio_.righe.size(); ++i) {
        const RigaFoglio& r = foglio_.righe[i];
        const int riga = int(i) + 1;
        // Column 0 shows the sheet's own row number, which need not be i+1.
        grdAnteprima->ImpostaTesto(riga, 0, QString::number(r.numero));
        for (size_t c = 0; c < r.celle.size(); ++c)
            grdAnteprima->ImpostaTesto(riga, int(c) + 1, TestoCella(r.celle[c]));
    }
    grdAnteprima->ImpostaRidisegno(true);
}

void FIPF::Aggiorna() {
    proprietari_ = CostruisciProprietari(foglio_, scelta_, servizi_.SeparatoreDecimale);
    // A row with both a changed note and a left-out note counts as left out.
    QHash<int, bool> note; // sheet row -> left out
    for (const NotaRiga& n : proprietari_.note)
        note[n.riga] = note.value(n.riga) || n.scartata;

    grdAnteprima->ImpostaRidisegno(false);
    const int colonne = grdAnteprima->Colonne();
    for (int c = 1; c < colonne; ++c) {
        const RuoloColonna ruolo = scelta_.Ruolo(c - 1);
        grdAnteprima->ImpostaTesto(0, c,
                                   ruolo == RuoloColonna::Ignorata
                                       ? NomeColonna(c - 1)
                                       : NomeColonna(c - 1) + QStringLiteral(": ") +
                                             NomeRuolo(ruolo));
        grdAnteprima->ImpostaAllineamentoColonna(c, ruolo == RuoloColonna::Millesimi
                                                        ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (size_t i = 0; i < foglio_.righe.size(); ++i) {
        const int numero = foglio_.righe[i].numero;
        StileCella stile;
        // Every row gets a style, and plain rows get the default one, so styles from an earlier
        // choice are overwritten.
        if (int(i) < scelta_.intestazione)
            stile = kPrimaIntestazione;
        else if (int(i) == scelta_.intestazione)
            stile = kIntestazione;
        else if (const auto n = note.constFind(numero); n != note.cend())
            stile = n.value() ? kScartata : kCambiata;
        for (int c = 1; c < colonne; ++c)
            grdAnteprima->ImpostaStile(int(i) + 1, c, stile);
    }
    grdAnteprima->ImpostaRidisegno(true);

    // An empty text means the owners can be imported; otherwise the reason closes the summary in
    // dark red, and Premi checks it again.
    const QString problema = ControllaImportazione(proprietari_, scelta_);
    // The owners' details the sheet also gives, found by their headings.
    const QStringList recapiti = TrovaColonneRecapito(foglio_, scelta_).Intestazioni();
    lblRiepilogo->setText(TestoRiepilogo(proprietari_, servizi_.SeparatoreDecimale) +
                          (recapiti.isEmpty() ? QString()
                                              : QStringLiteral("; recapiti: ") +
                                                    recapiti.join(QStringLiteral(", "))) +
                          (problema.isEmpty() ? QString() : QStringLiteral(". ") + problema));
    lblRiepilogo->setAccessibleName(lblRiepilogo->text());
    QPalette p = lblRiepilogo->palette();
    p.setColor(QPalette::WindowText,
               problema.isEmpty() ? palette().color(QPalette::WindowText) : QColor(0x80, 0, 0));
    lblRiepilogo->setPalette(p);
    lstNote->clear();
    for (const NotaRiga& n : proprietari_.note)
        lstNote->addItem(TestoNota(n));
}

// A click on a column heading cycles that sheet column's role. A click on a row number toggles
// that row as the heading. Other clicks change nothing and do not rebuild.
void FIPF::ClicGriglia(int riga, int colonna) {
    if (riga == 0 && colonna >= 1)
        CambiaRuolo(scelta_, colonna - 1);
    else if (riga >= 1 && colonna == 0)
        CambiaIntestazione(scelta_, riga - 1);
    else
        return;
    Aggiorna();
}

void FIPF::ScegliFoglio(int indice) {
    // The chosen sheet is read again from the file; if that fails, the message is shown and
    // foglio_ and scelta_ stay as they were.
    EsitoFoglio e = LeggiFileFoglio(percorso_, indice);
    if (!e.ok()) {
        Messaggio(e.errore, StileMsg::Esclamazione, QString());
        return;
    }
    foglio_ = std::move(e.foglio);
    // A new guess replaces whatever roles and heading were chosen on the previous sheet.
    scelta_ = IndovinaColonne(foglio_);
    RiempiGriglia();
    Aggiorna();
}

void FIPF::RichiestaChiusura() {
    // Esc throws away only what the guess would give again; a choice of the user's is asked.
    const bool scelto =
        cmbFoglio->currentIndex() != foglioPredefinito_ || !(scelta_ == IndovinaColonne(foglio_));
    if (scelto && Messaggio(QStringLiteral("Abbandonare l'importazione? Il foglio e le colonne "
                                           "scelti andranno persi."),
                            StileMsg::Domanda + StileMsg::SiNo, QString()) != RispostaMsg::Si)
        return;
    Premi(Annulla);
}

void FIPF::Premi(int indice) {
    if (indice == Annulla) {
        // Giving up leaves the condominium in hand with neither owners nor description lines from
        // the import.
        condominio_.Proprietari.Svuota();
        condominio_.RigheCondominio.Svuota();
        Chiudi();
        return;
    }
    if (const QString problema = ControllaImportazione(proprietari_, scelta_);
        !problema.isEmpty()) {
        Messaggio(problema, StileMsg::Esclamazione, QString());
        return;
    }
    // consegnati_ holds the sheet and column choice that were last handed over. If the user
    // presses "Avanti ...", edits owners in the editor, comes back with "Precedente" and presses
    // "Avanti ..." again without changing anything, the edits are kept rather than overwritten.
    const std::pair<int, SceltaColonne> scelta{cmbFoglio->currentIndex(), scelta_};
    if (consegnati_ != scelta) {
        condominio_.Proprietari = proprietari_.proprietari;
        consegnati_ = scelta;
    }
    PreparaCondominioConvertito(condominio_, QFileInfo(percorso_).fileName());
    if (!ApriProprietari) return;
    EsitoProprietari esito;
    ConComandiSospesi([&] { esito = ApriProprietari(false, this); });
    // Contact details are written only when the editor reports that the condominium was saved.
    if (esito.registrato) RegistraRecapiti();
    // Saved, or given up in the editor: the chain ends here.
    if (esito.tornaAlMenu) Chiudi(QDialog::Accepted);
}

void FIPF::RegistraRecapiti() {
    const ColonneRecapito colonne = TrovaColonneRecapito(foglio_, scelta_);
    // Nothing is done when the sheet has no contact columns.
    if (colonne.Nessuna()) return;
    // The condominium was saved under the name now in hand; its owners may have been changed in
    // the editor since: the details go to those still there under the sheet's names.
    const QString nome = PulisciStringa(condominio_.NomeCondominio);
    Anagrafe anagrafe;
    QString errore;
    if (LeggiAnagrafe(percorsi_, nome, anagrafe, errore)) {
        ProprietariDalFoglio dalFoglio;
        QSet<QString> salvati;
        // Names are matched after Pulito on both sides. An owner removed in the editor gets no
        // details, and neither does one whose name was changed.
        for (const Proprietario& p : condominio_.Proprietari)
            salvati.insert(p.Nome.Pulito());
        // The owners list counts from 1 and `righe` from 0, hence k-1; each owner keeps the sheet
        // row it came from.
        for (int k = 1; k <= proprietari_.proprietari.n(); ++k)
            if (salvati.contains(proprietari_.proprietari[k].Nome.Pulito())) {
                dalFoglio.proprietari.Aggiungi(proprietari_.proprietari[k]);
                dalFoglio.righe.push_back(proprietari_.righe[size_t(k - 1)]);
            }
        AggiungiRecapiti(foglio_, colonne, dalFoglio, anagrafe);
        // On success, the notice about the file ends the method. Otherwise the write error joins
        // the register-read error in the same message below.
        const EsitoFile scritto = ScriviAnagrafe(servizi_.disco, percorsi_, nome, anagrafe);
        if (scritto.ok()) {
            AvvisoFile(scritto);
            return;
        }
        errore = DescrizioneErrore(scritto.errore);
    }
    Messaggio(
        QStringLiteral("I recapiti dei proprietari non sono stati registrati:\r\n%1").arg(errore),
        StileMsg::Esclamazione, QString());
}

void EsportaProprietari(FinestraZelmora& finestra, ServiziProgramma& servizi,
                        const Percorsi& percorsi, const CondominioInMano& condominio,
                        const SceltaFile& scegli) {
    // With no owners, no file is chosen or written.
    if (condominio.Proprietari.Vuoto()) {
        finestra.Messaggio(QStringLiteral("Non ci sono proprietari da esportare."),
                           StileMsg::Esclamazione, QString());
        return;
    }
    const QString nomeCondominio = PulisciStringa(condominio.NomeCondominio);
    QString percorso;
    // A caller's chooser replaces the dialog, and no extension is added to its path.
    if (scegli) {
        percorso = scegli(&finestra);
    } else {
        const QString nome =
            nomeCondominio.isEmpty() ? QStringLiteral("proprietari") : nomeCondominio;
        // The dialog overwrites this with the filter the user picked, and that filter then gives
        // the extension.
        QString filtro = QStringLiteral("Excel (*.xlsx)");
        finestra.ConComandiSospesi([&] {
            percorso = QFileDialog::getSaveFileName(
                &finestra, QStringLiteral("Esportazione dei proprietari"),
                QDir::home().filePath(nome + QStringLiteral(".xlsx")),
                QStringLiteral("Excel (*.xlsx);;OpenDocument (*.ods);;CSV (*.csv)"), &filtro);
        });
        // A name typed without an extension takes the chosen kind's.
        if (!percorso.isEmpty() && !EstensioneDaScrivere(percorso))
            percorso += filtro.contains(u"ods")   ? QStringLiteral(".ods")
                        : filtro.contains(u"csv") ? QStringLiteral(".csv")
                                                  : QStringLiteral(".xlsx");
    }
    if (percorso.isEmpty()) return;
    const FormatoFoglio formato = FormatoDaNomeFile(percorso);
    // This also catches a chooser's path with an extension that cannot be written.
    if (!EstensioneDaScrivere(percorso)) {
        finestra.Messaggio(QStringLiteral("Il file deve finire in .csv, .xlsx o .ods."),
                           StileMsg::Esclamazione, QString());
        return;
    }
    const QString nomeFoglio =
        nomeCondominio.isEmpty() ? QStringLiteral("Proprietari") : nomeCondominio;
    Foglio foglio =
        FoglioDaProprietari(condominio.Proprietari, nomeFoglio, servizi.SeparatoreDecimale);
    // The register's details go with the owners; one that cannot be read is said, not hidden.
    Anagrafe anagrafe;
    QString erroreRecapiti;
    // Without a name, no register is read and no note about the details is added to the final
    // message.
    if (!nomeCondominio.isEmpty() &&
        LeggiAnagrafe(percorsi, nomeCondominio, anagrafe, erroreRecapiti))
        AggiungiColonneRecapito(foglio, condominio.Proprietari, anagrafe);
    const EsitoFile e = servizi.disco.ScriviFileSicuro(percorso, ScriviFoglio(foglio, formato));
    if (!e.ok()) {
        finestra.Messaggio(
            QStringLiteral("Il file %1 non si può scrivere:\r\n%2")
                .arg(QDir::toNativeSeparators(percorso), DescrizioneErrore(e.errore)),
            StileMsg::Esclamazione, QString());
        return;
    }
    finestra.AvvisoFile(e);
    QString esportati = QStringLiteral("%1 proprietari esportati in\r\n%2")
                            .arg(condominio.Proprietari.n())
                            .arg(QDir::toNativeSeparators(percorso));
    // Register details that could not be read are named in the final message instead of being
    // dropped silently.
    if (!erroreRecapiti.isEmpty())
        esportati += QStringLiteral("\r\nsenza i recapiti: %1").arg(erroreRecapiti);
    finestra.Messaggio(esportati, StileMsg::Informazione, QString());
}
