/*
 * Edits a meeting's agenda one item at a time. ed_ works in place on preparata_'s items, cut item
 * and editing state; ed_.punt is the 1-based item shown. maggioranze_ keeps the required majority
 * for each item by its text and suggests one from the words. The constructor shows the
 * condominium's address. For a modification it also loads the saved majorities, keeps the original
 * items for Annulla and pads the agenda to its first editable item. It then takes snapshots for
 * ModificheNonRegistrate. Every command but Annulla first stores the shown item, then moves or
 * changes it and redraws with MostraVoce and CheckButtonEnable. Registra writes the meeting, then
 * the majorities, then the mode, and closes only if all three succeed.
 */
#include "FIODG.h"

#include "AccessoFile.h"
#include "Assemblee.h"
#include "Caratteri.h"
#include "ComandiSospesi.h"
#include "FunStrin.h"
#include "MDQRV.h"
#include "MSQRV.h"
#include "Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {
// "Ordine del giorno dell'assemblea"
constexpr const char* kTitolo = "^j{O43Q1B&,<w39md`wO07JPP/m30+,`aqv44I";

const QString kDefinire =
    QStringLiteral("DEFINIRE LA VOCE DELL'ORDINE DEL GIORNO PRIMA DI PROSEGUIRE");

// Maps option indexes: 0 is "x)", 1 is "x.x)", and any other index is the dash.
TipoNumero TipoDiOpzione(int indice) {
    switch (indice) {
    case 0:
        return TipoNumero::Principale;
    case 1:
        return TipoNumero::SottoVoce;
    default:
        return TipoNumero::Trattino;
    }
}
} // namespace

FIODG::FIODG(ServiziProgramma& servizi, const Percorsi& percorsi, AssembleaPreparata& preparata,
             QWidget* genitore)
    : FinestraZelmora(*servizi.messaggi, servizi.Clic(), genitore), servizi_(servizi),
      percorsi_(percorsi), preparata_(preparata),
      ed_(preparata.VociODG, preparata.VoceTagliata, preparata.StatoModificaODG) {
    setObjectName(QStringLiteral("FIODG"));
    ImpostaDimensioniTwips(9720, 8160);
    setWindowTitle(DecodificaTesto(QLatin1String(kTitolo)));
    const QFont carattere = CarattereComandi();

    txtDescrizioneCondominio = new QPlainTextEdit(this);
    txtDescrizioneCondominio->setObjectName(QStringLiteral("txtDescrizioneCondominio"));
    txtDescrizioneCondominio->setReadOnly(true);
    txtDescrizioneCondominio->setFrameShape(QFrame::NoFrame);
    txtDescrizioneCondominio->setFocusPolicy(Qt::NoFocus);
    txtDescrizioneCondominio->setAccessibleName(QStringLiteral("Condominio"));
    txtDescrizioneCondominio->setFont(carattere);
    txtDescrizioneCondominio->viewport()->setAutoFillBackground(false);
    PosizionaTwips(txtDescrizioneCondominio, 120, 120, 9480, 900);

    Frame1 = new QGroupBox(QStringLiteral("Voce "), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFont(carattere);
    PosizionaTwips(Frame1, 120, 1080, 9480, 3960);
    TxtNumeroODG = new QLineEdit(Frame1);
    TxtNumeroODG->setObjectName(QStringLiteral("TxtNumeroODG"));
    TxtNumeroODG->setReadOnly(true);
    TxtNumeroODG->setMaxLength(6);
    TxtNumeroODG->setFocusPolicy(Qt::NoFocus);
    // The number box is read-only and gets no focus; a click on it is redirected to the text (see
    // eventFilter).
    TxtNumeroODG->installEventFilter(this);
    PosizionaTwips(TxtNumeroODG, 240, 360, 960, 375);
    txtTestoODG = new QPlainTextEdit(Frame1);
    txtTestoODG->setObjectName(QStringLiteral("txtTestoODG"));
    txtTestoODG->setFont(Carattere(QStringLiteral("MS Sans Serif"), 9.6));
    txtTestoODG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTestoODG->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtTestoODG->setTabChangesFocus(true);
    AccettaSolo1252(txtTestoODG);
    PosizionaTwips(txtTestoODG, 1320, 360, 7980, 3450);
    // Cutting the text with setPlainText fires this handler again. The second pass is within the
    // limit and updates the majority and buttons, so the first pass returns early. The cursor is
    // kept where it was, or at the new end if it was past it.
    connect(txtTestoODG, &QPlainTextEdit::textChanged, this, [this] {
        // The box takes at most 640 characters, as typed or pasted.
        const QString t = txtTestoODG->toPlainText();
        if (t.size() > LunghezzaTesto) {
            QTextCursor c = txtTestoODG->textCursor();
            const int pos = std::min(c.position(), LunghezzaTesto);
            txtTestoODG->setPlainText(t.left(LunghezzaTesto));
            c = txtTestoODG->textCursor();
            c.setPosition(pos);
            txtTestoODG->setTextCursor(c);
            return;
        }
        // A majority chosen follows the text as it is typed; one suggested follows its words.
        if (sceltaMostrata_) maggioranze_.Scegli(TestoMostrato(), *sceltaMostrata_);
        MostraMaggioranza();
        CheckButtonEnable();
    });

    Frame2 = new QGroupBox(QStringLiteral(" Tipo indicazione voce "), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFont(carattere);
    PosizionaTwips(Frame2, 120, 5160, 4680, 855);
    static const char* const tipi[] = {"x)", "x.x)", "-"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(tipi[i]), Frame2);
        o->setObjectName(QStringLiteral("optNumeroODG_%1").arg(i));
        PosizionaTwips(o, 240 + i * 1500, 360, 1320, 375);
        // clicked, unlike toggled, fires only on a user's click, so MostraVoce's setChecked calls
        // never change the item's numbering.
        connect(o, &QRadioButton::clicked, this, [this, i] { SceltaNumero(i); });
        optNumeroODG[i] = o;
    }

    Frame3 = new QGroupBox(QStringLiteral("Voce soggetta a votazione"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFont(carattere);
    PosizionaTwips(Frame3, 4920, 5160, 4680, 855);
    static const char* const voti[] = {"Si", "No"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(voti[i]), Frame3);
        o->setObjectName(QStringLiteral("optVotoSiNo_%1").arg(i));
        PosizionaTwips(o, 480 + i * 1800, 360, 1320, 375);
        // Only a user's click stores "S" or "N" in the current item; MostraVoce setting the radio
        // does not.
        connect(o, &QRadioButton::clicked, this, [this, i] { SceltaVoto(i); });
        optVotoSiNo[i] = o;
    }

    fraMaggioranza = new QGroupBox(QStringLiteral(" Maggioranza richiesta "), this);
    fraMaggioranza->setObjectName(QStringLiteral("fraMaggioranza"));
    fraMaggioranza->setFont(carattere);
    PosizionaTwips(fraMaggioranza, 120, 6120, 9480, 915);
    cboMaggioranza = new QComboBox(fraMaggioranza);
    cboMaggioranza->setObjectName(QStringLiteral("cboMaggioranza"));
    cboMaggioranza->setAccessibleName(QStringLiteral("Maggioranza richiesta"));
    // The combo's index equals the majority code. MostraMaggioranza selects by
    // static_cast<int>(m), so the enum values must run 0..NumeroMaggioranze-1, and each code must
    // yield a majority for the dereference.
    for (int codice = 0; codice < NumeroMaggioranze; ++codice) {
        const Maggioranza m = *MaggioranzaDaCodice(codice);
        cboMaggioranza->addItem(NomeMaggioranza(m), codice);
        cboMaggioranza->setItemData(codice, DescrizioneMaggioranza(m), Qt::ToolTipRole);
    }
    PosizionaTwips(cboMaggioranza, 240, 360, 3480, 375);
    // activated fires only on a user's choice. That choice is remembered for the shown text and
    // followed while the text is edited.
    connect(cboMaggioranza, &QComboBox::activated, this, [this](int indice) {
        sceltaMostrata_ = MaggioranzaDaCodice(indice).value_or(Maggioranza::Ordinaria);
        maggioranze_.Scegli(TestoMostrato(), *sceltaMostrata_);
        MostraMaggioranza();
    });
    lblMateria = new QLabel(fraMaggioranza);
    lblMateria->setObjectName(QStringLiteral("lblMateria"));
    lblMateria->setAccessibleName(QStringLiteral("Materia della voce"));
    lblMateria->setWordWrap(true);
    PosizionaTwips(lblMateria, 3840, 240, 5520, 615);
    chkMaggioranzaNelVerbale =
        new QCheckBox(QStringLiteral("Riporta nel verbale la maggioranza richiesta"), this);
    chkMaggioranzaNelVerbale->setObjectName(QStringLiteral("chkMaggioranzaNelVerbale"));
    chkMaggioranzaNelVerbale->setFont(carattere);
    PosizionaTwips(chkMaggioranzaNelVerbale, 240, 7080, 9240, 330);
    // setChecked at load fires this handler too, which writes the loaded value back into
    // maggioranze_ unchanged.
    connect(chkMaggioranzaNelVerbale, &QCheckBox::toggled, this,
            [this](bool si) { maggioranze_.nelVerbale = si; });

    static const char* const comandi[] = {"Successivo",     "Precedente", "Elimina voce",
                                          "Inserisci voce", "Registra",   "Annulla"};
    // A button's index is what Premi receives.
    for (int i = 0; i < 6; ++i) {
        auto* b = NuovoComando(this, QStringLiteral("btnOrdineDelGiorno_%1").arg(i),
                               QString::fromUtf8(comandi[i]), true);
        PosizionaTwips(b, 120 + i * 1590, 7500, 1500, 555);
        connect(b, &QPushButton::clicked, this, [this, i] { Premi(i); });
        btnOrdineDelGiorno[i] = b;
    }

    // Loading.
    const QString condominio = preparata_.AssembleaCorrente.Condominio.Pulito();
    // Its address, shown only: the condominium in hand is not touched.
    CondominioInMano indirizzo;
    // Without a condominium, or when its rows cannot be read, the address box stays empty. Empty
    // rows are left out.
    if (!condominio.isEmpty() &&
        LeggiScriviRigheCondominio(servizi_, indirizzo, ModoLeggi,
                                   percorsi_.CartellaCondominii + QLatin1Char('/') + condominio)) {
        QStringList righe;
        for (const RigaDescrizione& r : indirizzo.RigheCondominio)
            if (!r.Testo.Vuoto()) righe << r.Testo.Pulito();
        txtDescrizioneCondominio->setPlainText(righe.join(QLatin1Char('\n')));
    }
    StatoModificaODG& stato = preparata_.StatoModificaODG;
    if (stato.InModifica != 0) {
        // The majorities saved with the agenda; a file not as written leaves the suggestions.
        const QString file = PercorsoMaggioranze(percorsi_, NomeAssembleaCorrente(preparata_));
        QByteArray dati;
        // A missing or unreadable majorities file leaves only the suggestions from the text.
        if (QFileInfo(file).isFile() && LeggiFile(file, dati).ok())
            maggioranze_.Carica(MaggioranzeODGDaBytes(dati));
        chkMaggioranzaNelVerbale->setChecked(maggioranze_.nelVerbale);
        // The items as loaded; Annulla puts them back.
        vociOriginali_ = preparata_.VociODG;
        // Nothing left to change (an empty agenda, or every item already dealt with):
        // a new item at the end is where editing starts.
        if (stato.PrimaVoceModificabile < 1) stato.PrimaVoceModificabile = 1;
        // Empty items are added up to the first editable one. For example, PrimaVoceModificabile 4
        // over 2 items adds two empty items and shows item 4.
        while (preparata_.VociODG.n() < stato.PrimaVoceModificabile)
            preparata_.VociODG.Aggiungi(VoceVuota());
        ed_.punt = stato.PrimaVoceModificabile;
        btnOrdineDelGiorno[Registra]->setText(QStringLiteral("Fine modifica"));
    } else {
        // A new agenda starts from a single empty item at 1, with nothing before it, so
        // Precedente, Inserisci and Elimina stay off.
        stato.PrimaVoceModificabile = 1;
        ed_.punt = 1;
        preparata_.VociODG.Svuota();
        preparata_.VociODG.Aggiungi(VoceVuota());
        for (int i : {Precedente, InserisciVoce, EliminaVoce})
            btnOrdineDelGiorno[i]->setEnabled(false);
    }
    MostraVoce();
    // The snapshots are taken after the padding and MostraVoce, so neither counts as a change.
    vociAllApertura_ = preparata_.VociODG;
    maggioranzeAllApertura_ = maggioranze_.PerFile(preparata_.VociODG);
}

bool FIODG::ModificheNonRegistrate() const {
    // Unsaved work from the window that opened this editor also counts.
    if (modificheCatena_) return true;
    Elenco<VoceODG> voci = preparata_.VociODG;
    // The shown text reaches VociODG only through SalvaVoceCorrente, so it is merged into a copy
    // before the comparison.
    if (ed_.punt >= 1 && ed_.punt <= voci.n()) voci[ed_.punt].Testo = TestoMostrato();
    return !(voci == vociAllApertura_) || !(maggioranze_.PerFile(voci) == maggioranzeAllApertura_);
}

QString FIODG::TestoMostrato() const {
    // The file keeps the line breaks as CR LF.
    return txtTestoODG->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void FIODG::MostraVoce() {
    const VoceODG& v = ed_.Corrente();
    QString testo = v.Testo.Pulito();
    // Another item: the choice of the one shown before does not go to its text.
    sceltaMostrata_.reset();
    txtTestoODG->setPlainText(testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    TxtNumeroODG->setText(v.Numero.Pulito());
    // A majority already chosen for this text becomes the shown choice again, so editing the text
    // carries it along.
    if (maggioranze_.Scelta(TestoMostrato())) sceltaMostrata_ = maggioranze_.Per(TestoMostrato());
    MostraMaggioranza();
    const QString voto = v.Votazione.Pulito();
    // A Votazione other than "S" or "N" leaves the radio buttons as they were.
    if (voto == QLatin1String("S")) optVotoSiNo[0]->setChecked(true);
    if (voto == QLatin1String("N")) optVotoSiNo[1]->setChecked(true);
    // The kind options follow the item shown, so that a click on them always means a change.
    switch (AnalizzaNumero(v.Numero.Pulito()).tipo) {
    case TipoNumero::Trattino:
        optNumeroODG[2]->setChecked(true);
        break;
    case TipoNumero::SottoVoce:
        optNumeroODG[1]->setChecked(true);
        break;
    default:
        optNumeroODG[0]->setChecked(true);
        break;
    }
}

void FIODG::MostraMaggioranza() {
    const QString testo = TestoMostrato();
    const Maggioranza m = maggioranze_.Per(testo);
    // The programmatic selection does not emit the combo's signals.
    const QSignalBlocker blocco(cboMaggioranza);
    cboMaggioranza->setCurrentIndex(static_cast<int>(m));
    cboMaggioranza->setToolTip(DescrizioneMaggioranza(m));
    const std::optional<MateriaMaggioranza> materia = MateriaDellaVoce(testo);
    QString nota;
    // The note names the subject and article it found. When nothing is found in non-empty text,
    // the note says the ordinary majority applies. Empty text gets no note.
    if (materia)
        nota = QStringLiteral("Suggerita dal testo: %1 (%2).")
                   .arg(materia->materia, materia->articolo);
    else if (!PulisciStringa(testo).isEmpty())
        nota = QStringLiteral("Nessuna materia riconosciuta: maggioranza ordinaria.");
    lblMateria->setText(nota);
}

bool FIODG::RegistraMaggioranze() {
    const MaggioranzeODG m = maggioranze_.PerFile(preparata_.VociODG);
    const QString file = PercorsoMaggioranze(percorsi_, NomeAssembleaCorrente(preparata_));
    // An agenda with the ordinary majority everywhere and the option off has no such file.
    if (!MaggioranzeAgenda::DaScrivere(m) && !QFileInfo::exists(file)) return true;
    const EsitoFile esito = servizi_.disco.ScriviFileSicuro(file, BytesMaggioranzeODG(m));
    if (esito.ok()) {
        AvvisoFile(esito);
        return true;
    }
    Messaggio(TestoErroreConNome(QStringLiteral("RegistraMaggioranze"), file, esito.errore),
              StileMsg::Ok, QStringLiteral("Errore "));
    return false;
}

bool FIODG::RegistraSvolgimento() {
    // Without a mode to record, there is nothing to write, and the step succeeds.
    if (!svolgimento_) return true;
    const QString file =
        FileModalitaAssemblea(percorsi_.CartellaDatiAssemblee, NomeAssembleaCorrente(preparata_));
    // A meeting in the room has no such file: one left by an earlier choice goes.
    if (svolgimento_->InPresenza()) {
        // The step succeeds when the file is absent or is removed. A failed removal is reported as
        // a permission error.
        if (!QFileInfo::exists(file) || QFile::remove(file)) return true;
        Messaggio(TestoErroreConNome(QStringLiteral("RegistraSvolgimento"), file,
                                     ErroreFile::AutorizzazioneNegata),
                  StileMsg::Ok, QStringLiteral("Errore "));
        return false;
    }
    const EsitoFile esito = servizi_.disco.ScriviFileSicuro(file, BytesModalita(*svolgimento_));
    if (esito.ok()) {
        AvvisoFile(esito);
        return true;
    }
    Messaggio(TestoErroreConNome(QStringLiteral("RegistraSvolgimento"), file, esito.errore),
              StileMsg::Ok, QStringLiteral("Errore "));
    return false;
}

void FIODG::SalvaVoceCorrente() {
    // The vote is stored as whether "Si" is checked, so a choice that was never made is saved as
    // No.
    ed_.SalvaVoceCorrente(TestoMostrato(), TxtNumeroODG->text(), optVotoSiNo[0]->isChecked());
}

void FIODG::CheckButtonEnable() {
    const StatoComandiODG s = ::CheckButtonEnable(preparata_.VociODG, ed_.punt,
                                                  preparata_.StatoModificaODG, TestoMostrato());
    // When the state gives no value for inserting, the Inserisci button keeps its current setting.
    if (s.inserisci) btnOrdineDelGiorno[InserisciVoce]->setEnabled(*s.inserisci);
    btnOrdineDelGiorno[Precedente]->setEnabled(s.precedente);
    btnOrdineDelGiorno[EliminaVoce]->setEnabled(s.elimina);
}

void FIODG::Avviso(const QString& testo) {
    Messaggio(testo, StileMsg::Esclamazione);
    txtTestoODG->setFocus();
}

void FIODG::SceltaVoto(int indice) {
    ed_.Corrente().Votazione = indice == 0 ? QStringLiteral("S") : QStringLiteral("N");
}

void FIODG::SceltaNumero(int indice) {
    optNumeroODG[indice]->setChecked(true);
    ed_.ImpostaTipo(TipoDiOpzione(indice));
    TxtNumeroODG->setText(ed_.Corrente().Numero.Pulito());
}

void FIODG::Premi(int indice) {
    if (indice == Annulla) {
        // Only a modification puts the loaded items back; a new agenda leaves preparata_'s items
        // as edited.
        if (preparata_.StatoModificaODG.InModifica != 0) preparata_.VociODG = vociOriginali_;
        Chiudi();
        return;
    }
    // Every command below works on the item as shown, so the item is stored first.
    SalvaVoceCorrente();
    switch (indice) {
    case Successivo:
        // An item with empty text cannot be left forward.
        if (PulisciStringa(txtTestoODG->toPlainText()).isEmpty()) {
            Avviso(kDefinire);
            return;
        }
        ed_.Successivo();
        MostraVoce();
        CheckButtonEnable();
        txtTestoODG->setFocus();
        break;
    case Precedente:
        // At the first item, nothing moves, and Precedente is turned off.
        if (!ed_.Precedente()) {
            btnOrdineDelGiorno[Precedente]->setEnabled(false);
            return;
        }
        MostraVoce();
        CheckButtonEnable();
        break;
    case EliminaVoce:
        // Items up to and including PrimaVoceModificabile cannot be deleted. For example, with 3
        // as the first editable item, item 3 is refused and item 4 is deleted; the rest are then
        // renumbered.
        if (preparata_.StatoModificaODG.PrimaVoceModificabile >= ed_.punt) return;
        ed_.EliminaVoce();
        RinumeraVoci(preparata_.VociODG);
        MostraVoce();
        CheckButtonEnable();
        break;
    case InserisciVoce: {
        if (ed_.CorrenteVuota()) {
            Avviso(kDefinire);
            return;
        }
        bool prima = false;
        // The question is asked only when ed_ needs to know where the new item goes; without it,
        // the new item goes after the one shown.
        if (ed_.ChiedePosizione()) {
            // The question stands over the frame of numbering kinds.
            ComandiSospesi sospesi(btnOrdineDelGiorno);
            prima = servizi_.MostraMessaggio(QStringLiteral("Vuoi inserire la nuova voce\r\n"
                                                            "prima di quella mostrata ?"),
                                             StileMsg::SiNo + StileMsg::Domanda,
                                             QStringLiteral("INSERIMENTO VOCE"),
                                             Frame2->mapToGlobal(QPoint(0, 0))) == RispostaMsg::Si;
        }
        ed_.InserisciVoce(prima);
        MostraVoce();
        CheckButtonEnable();
        txtTestoODG->setFocus();
        break;
    }
    case Registra:
        switch (ed_.PreparaRegistrazione()) {
        case EditorODG::Esito::NessunaVoce:
            Avviso(QStringLiteral("NON E' STATO IMPOSTATO NESSUN ORDINE DEL GIORNO"));
            return;
        case EditorODG::Esito::PrimaVoceVuota:
            Avviso(kDefinire);
            return;
        case EditorODG::Esito::Pronta:
            break;
        }
        // The item is redrawn because PreparaRegistrazione may have changed the items.
        MostraVoce();
        bool scritta;
        {
            ComandiSospesi sospesi(btnOrdineDelGiorno);
            // The && stops at the first failure: a failed meeting write skips the majorities and
            // the mode, and a failed majorities write skips the mode.
            scritta = RegistraAssemblea(servizi_, percorsi_, preparata_) && RegistraMaggioranze() &&
                      RegistraSvolgimento();
        }
        // A failed write keeps the window and the agenda typed so far.
        if (scritta) {
            Chiudi(QDialog::Accepted);
            return;
        }
        CheckButtonEnable();
        txtTestoODG->setFocus();
        break;
    default:
        break;
    }
}

bool FIODG::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        // Each activation moves the window to the top-left of its screen's available area,
        // refreshes the buttons and focuses the text.
        if (const QScreen* s = screen()) move(s->availableGeometry().topLeft());
        CheckButtonEnable();
        txtTestoODG->setFocus();
    }
    return FinestraZelmora::event(e);
}

bool FIODG::eventFilter(QObject* o, QEvent* e) {
    // A press on the number box is consumed here and moves the focus to the text instead.
    if (o == TxtNumeroODG && e->type() == QEvent::MouseButtonPress) {
        txtTestoODG->setFocus();
        return true;
    }
    return FinestraZelmora::eventFilter(o, e);
}
