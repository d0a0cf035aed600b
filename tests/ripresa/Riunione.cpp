/*
 * Drives a scripted meeting through the program's real windows for the resumption tests.
 * PreparaRiunione writes a registered meeting to disk and then empties memory, so a run has to
 * load it back. CopioneRiunione builds the ordered list of steps, each tagged with the window it
 * acts in. Corsa walks that list with one shared index, prossimo. Opening a window runs a nested
 * Prosegui that consumes the following steps until the window's part is over, so the call stack
 * mirrors the program's nesting of roll call, voting, presence changes and editor.
 * FotografaCartella reads a folder into a byte map with the program path masked.
 */
#include "Riunione.h"
#include "RecordDiProva.h"

#include "AccessoFile.h"
#include "AperturaVerbale.h"
#include "AssembleaInCorso.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "CatenaAssemblea.h"
#include "ComboSemplice.h"
#include "FAA.h"
#include "FAN.h"
#include "FMP.h"
#include "FVA.h"
#include "FVODG.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "SupportoFinestre.h"
#include "TestoRicco.h"

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// The mode is built from a platform link and a consent date given as text; PreparaRiunione writes
// it beside the meeting because it is not in person.
ModalitaAssemblea RiunioneMista() {
    return ModalitaMista(QStringLiteral("https://meet.jit.si/CondominioEsempio"),
                         QStringLiteral("15-11-2001"));
}

QString PreparaRiunione(AmbienteProva& a, int voci, const ModalitaAssemblea& modalita) {
    Globali& g = a.g;
    // The locale is prepared first; the decimal separator is then forced to a comma, matching the
    // comma in the times written below, such as "21,00".
    PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
    g.SeparatoreDecimale = QStringLiteral(",");
    g.AssembleaCorrente.DataSecondaConvocazione = QStringLiteral("22-12-2001");
    g.AssembleaCorrente.OraSecondaConvocazione = QStringLiteral("21,00");
    g.AssembleaCorrente.Condominio = QStringLiteral("Esempio");
    g.DatiAssemblea.DataPrimaConvocazione = QStringLiteral("21-12-2001");
    g.DatiAssemblea.OraPrimaConvocazione = QStringLiteral("18,00");
    g.DatiAssemblea.LuogoPrimaConvocazione = QStringLiteral("Studio dell'amministratore");
    g.DatiAssemblea.LuogoSecondaConvocazione = QStringLiteral("Sala condominiale, piano terra");
    // The agenda is emptied before it is filled, so items are numbered from 1 whatever was there
    // before. With voci = 3 the items are "1)", "2)" and "3)"; voci = 0 leaves an empty agenda.
    g.VociODG.Svuota();
    for (int i = 1; i <= voci; ++i) {
        g.VociODG.Aggiungi(NuovaVoce(QStringLiteral("%1)").arg(i),
                                     QStringLiteral("Argomento numero %1 da discutere").arg(i)));
    }
    // Registering comes before NomeAssembleaCorrente, which takes the name from the fields just
    // set.
    RegistraAssemblea(g, g, g);
    const QString nome = NomeAssembleaCorrente(g);
    // Only a mode that is not in person leaves a file; the default in-person mode writes nothing
    // beside the meeting.
    if (!modalita.InPresenza())
        ScriviTuttoIlFile(FileModalitaAssemblea(g.CartellaDatiAssemblee, nome),
                          BytesModalita(modalita));
    // Memory is cleared afterwards, so the run's SelezioneAssemblea has to load the meeting from
    // disk by the returned name.
    g.AssembleaCorrente = {};
    g.DatiAssemblea = {};
    g.VociODG.Svuota();
    return nome;
}

namespace {

// Wraps a roll-call action as a step. The lambda dereferences c.appello, which Prosegui has
// already found non-null for every step of this window after the first.
Passo Appello(const char* nome, std::function<void(FAA&)> fai) {
    return {nome, Finestra::Appello, [fai](Corsa& c) { fai(*c.appello); }};
}
Passo Voto(const char* nome, std::function<void(FVODG&)> fai) {
    return {nome, Finestra::Votazione, [fai](Corsa& c) { fai(*c.votazione); }};
}
// The radio option for the votes still missing is checked first, because Rimanenti applies
// whichever option is checked.
void Rimanenti(FVODG& f, int opzione) {
    f.optVotiRimanenti[opzione]->setChecked(true);
    f.Rimanenti();
}
// Option 1 of the unanimity choice is checked before Unanimita applies it.
void Unanimita(FVODG& f) {
    f.optUnanimita[1]->setChecked(true);
    f.Unanimita();
}

} // namespace

std::vector<Passo> CopioneRiunione(int voci, bool mista, bool inviaVerbale) {
    namespace C = ColonnaPresenze;
    std::vector<Passo> p;
    // The first step runs with no window open; Prosegui exempts index 0 from the open-window
    // check. ApriAppello then starts the nested roll-call loop, which takes every step that
    // follows.
    p.push_back({"apre l'appello", Finestra::Appello, [](Corsa& c) { c.ApriAppello(); }});
    // Rows 1, 2, 5 and 7 are marked present by clicking their name column.
    for (int riga : {1, 2, 5, 7})
        p.push_back(Appello(
            "presente", [riga](FAA& f) { f.PremutoSullaGriglia(riga, C::Nome, Qt::LeftButton); }));
    p.push_back({"delega a Neri Piero", Finestra::Appello, [](Corsa& c) {
                     // The handler is registered before the click because the delegate dialog is
                     // modal: the click does not return until the dialog closes, so the handler
                     // fills the combo and confirms from inside it.
                     QuandoModale([](QWidget* w) {
                         auto* combo = Figlio<ComboSemplice>(w, QStringLiteral("Combo1"));
                         combo->Casella()->setText(QStringLiteral("Neri Piero"));
                         Figlio<QPushButton>(w, QStringLiteral("cmdImpostaDelegato_0"))->click();
                     });
                     c.appello->PremutoSullaGriglia(3, C::Delegato, Qt::LeftButton);
                 }});
    // One step per office. The president is picked from the combo's list and the secretary's name
    // is typed in.
    for (int ufficio : {FAA::Presidente, FAA::Segretario})
        p.push_back(
            {"nomina", Finestra::Appello, [ufficio](Corsa& c) {
                 QuandoModale([&c, ufficio](QWidget* w) {
                     auto* combo = Figlio<ComboSemplice>(w, QStringLiteral("Combo1"));
                     if (ufficio == FAA::Presidente)
                         combo->Seleziona(1);
                     else
                         combo->Casella()->setText(QStringLiteral("Rag. Carla Neri"));
                     // The fixed clock moves on one second before confirming, so the confirmation
                     // falls after the moment the step started.
                     c.orologio.secondi += 1;
                     Figlio<QPushButton>(w, QStringLiteral("cmdImpostaPresSegr_0"))->click();
                 });
                 c.appello->ScegliUfficiale(ufficio);
             }});
    // Only in a mixed meeting are rows 5 and 7 clicked in the connection column, and this happens
    // before the meeting is constituted.
    if (mista)
        for (int riga : {5, 7})
            p.push_back(Appello("collegato", [riga](FAA& f) {
                f.PremutoSullaGriglia(riga, C::Collegamento, Qt::LeftButton);
            }));
    // Avanti on the roll call is expected to open the voting through the Votazione service, which
    // runs the item steps nested inside this step.
    p.push_back(Appello("costituisce", [](FAA& f) { f.Comando(FAA::Avanti); }));

    for (int voce = 1; voce <= voci; ++voce) {
        if (voce == 1) {
            // Item 1: row 1 votes in favour, row 2 against, and the rest are set through option 4
            // of the remaining-votes choice.
            p.push_back(Voto("favorevole", [](FVODG& f) { f.PremiCella(1, FVODG::ColSi); }));
            p.push_back(Voto("contrario", [](FVODG& f) { f.PremiCella(2, FVODG::ColNo); }));
            p.push_back(Voto("rimanenti astenuti", [](FVODG& f) { Rimanenti(f, 4); }));
        } else if (voce == 2) {
            // Opening the presence changes runs a nested Prosegui limited to Variazioni steps. It
            // takes "arriva il 4" and "conferma", then returns as soon as the next step belongs to
            // another window.
            p.push_back(Voto("variazioni", [](FVODG& f) { f.AggiungiTogli(); }));
            p.push_back({"arriva il 4", Finestra::Variazioni, [](Corsa& c) {
                             c.variazioni->PremutoSullaGriglia(4, C::Nome, Qt::LeftButton);
                         }});
            p.push_back(
                {"conferma", Finestra::Variazioni, [](Corsa& c) { c.variazioni->Conferma(); }});
            if (mista) {
                // Neri Piero's connection drops (he holds a proxy: asked first), then comes back.
                for (const char* cosa : {"si scollega", "si ricollega"}) {
                    p.push_back(Voto("variazioni", [](FVODG& f) { f.AggiungiTogli(); }));
                    p.push_back({cosa, Finestra::Variazioni, [](Corsa& c) {
                                     // A Yes reply is queued only while row 5 is connected, so the
                                     // disconnection's question gets answered; no reply is queued
                                     // for the reconnection.
                                     if (c.assemblea->CollegamentoDi(5) == Collegamento::Collegato)
                                         c.messaggi.Rispondi(RispostaMsg::Si);
                                     c.variazioni->PremutoSullaGriglia(5, C::Collegamento,
                                                                       Qt::LeftButton);
                                 }});
                    p.push_back({"conferma", Finestra::Variazioni,
                                 [](Corsa& c) { c.variazioni->Conferma(); }});
                }
            }
            p.push_back(Voto("unanimità", Unanimita));
        } else if (voce == 3) {
            // Item 3: row 1 votes against and the rest are set in favour through option 1.
            p.push_back(Voto("contrario", [](FVODG& f) { f.PremiCella(1, FVODG::ColNo); }));
            p.push_back(Voto("rimanenti favorevoli", [](FVODG& f) { Rimanenti(f, 1); }));
            if (mista)
                // The connected called by name: Neri Piero confirms his vote (nothing written),
                // Sempronio Guido abstains; the keys, as the secretary types them.
                p.push_back(Voto("appello nominale", [](FVODG& f) {
                    // The handler is set before AppelloNominale, because that call opens the
                    // window FAN and waits until it closes.
                    QuandoFinestra(QStringLiteral("FAN"), [](QWidget* w) {
                        auto* appello = static_cast<FAN*>(w);
                        QTest::keyClick(appello, Qt::Key_S);
                        QTest::keyClick(appello, Qt::Key_A);
                        appello->cmdAvantiAnnulla[1]->click();
                    });
                    f.AppelloNominale();
                }));
        } else {
            p.push_back(Voto("unanimità", Unanimita));
        }
        if (voce <= 2)
            p.push_back(Voto("note", [voce](FVODG& f) {
                // Typed after what is there, and long enough to be saved at once (more
                // than 20 characters); typed again only if a resumption lost it.
                const QString testo = QStringLiteral(" Sul punto %1 intervengono diversi "
                                                     "condomini; la discussione prosegue a lungo.")
                                          .arg(voce);
                // Returning when the text is already there keeps a repeated or resumed step from
                // doubling the notes.
                if (f.TxtNote->toPlainText().contains(testo)) return;
                // The cursor is moved to the end first, so the text is appended after any existing
                // notes and not inserted at the caret.
                f.TxtNote->moveCursor(QTextCursor::End);
                f.TxtNote->insertPlainText(testo);
            }));
        // Every item ends with Avanti. After the last item the editor must be open, or the FINE
        // step finds editor null.
        p.push_back(Voto("avanti", [](FVODG& f) { f.Avanti(); }));
    }
    p.push_back({"FINE", Finestra::Editor, [mista, inviaVerbale](Corsa& c) {
                     // The secretary's correction, typed again only if a resumption lost it.
                     if (!c.editor->RichTextBox1->toPlainText().contains(
                             QLatin1String(CorrezioneDelSegretario))) {
                         c.editor->RichTextBox1->moveCursor(QTextCursor::End);
                         c.editor->RichTextBox1->insertPlainText(
                             QLatin1String(CorrezioneDelSegretario));
                     }
                     // Replies are queued in the order the messages come after Fine: first Ok;
                     // then, in a mixed meeting, Yes or No to the sending; then Ok to the summary
                     // only when sending. All of them are queued before PremiComando raises them.
                     c.messaggi.Rispondi(RispostaMsg::Ok);
                     if (mista) {
                         c.messaggi.Rispondi(inviaVerbale ? RispostaMsg::Si : RispostaMsg::No);
                         if (inviaVerbale) c.messaggi.Rispondi(RispostaMsg::Ok);
                     }
                     c.editor->PremiComando(FVA::Fine);
                 }});
    return p;
}

Istantanea FotografaCartella(const QString& cartella, const QString& programma) {
    Istantanea foto;
    // An empty folder path gives an empty snapshot. Entries are read in name order, and a folder
    // that no longer exists lists no entries.
    if (cartella.isEmpty()) return foto;
    const QDir d(cartella);
    // Paths inside the records name the program folder, which differs from run to run.
    const QByteArray percorso = programma.toLocal8Bit();
    for (const QString& nome : d.entryList(QDir::Files, QDir::Name))
        foto.insert(
            nome,
            LeggiTuttoIlFile(d.filePath(nome)).replace(percorso, QByteArray(percorso.size(), '#')));
    return foto;
}

Corsa::Corsa(Globali& g_, MessaggiScriptati& m, OrologioFisso& o, const std::vector<Passo>& p,
             QString nome)
    : g(g_), messaggi(m), orologio(o), passi(p), nomeAssemblea(std::move(nome)) {
    // A report belongs to the innermost step running when it is shown; whether that step was
    // taken (its journal whole) is seen at that moment.
    messaggi.AlMessaggio = [this](const MessaggioMostrato& mostrato) {
        // Only reports titled "Errore " that appear while some step is running are recorded; any
        // other message leaves the step stack alone.
        if (mostrato.titolo != QStringLiteral("Errore ") || inCorso_.empty()) return;
        inCorso_.back().errore = true;
        // PassoInSospeso is read at the moment of the report. It tells Prosegui whether the failed
        // step's journal was whole, in which case the step counts as taken and is not repeated.
        inCorso_.back().sospeso = PassoInSospeso(g.CartellaAssembleaInCorso);
    };
}

// Only the index is reset. fermata and the retry flags keep their values, so a Corsa that has
// stopped stays stopped.
void Corsa::Esegui() {
    prossimo = 0;
    Prosegui(Finestra::Appello);
}

void Corsa::Prosegui(Finestra contesto) {
    // The presence-change window runs its own steps only; the others run everything left,
    // each nested window taking its part.
    while (!fermata && prossimo < passi.size() &&
           (contesto != Finestra::Variazioni || passi[prossimo].finestra == Finestra::Variazioni)) {
        // The loop ends when the script runs out or fermata is set. In a Variazioni context it
        // also ends at the first step of another window, which hands control back to the voting.
        const size_t i = prossimo;
        if (AllInizioDelPasso) AllInizioDelPasso(i);
        // A window that did not open (a failed write refused it) ends the run there.
        const Finestra f = passi[i].finestra;
        // A null pointer for the step's window means that window never opened or has already
        // closed. Index 0 is exempt because it is the step that opens the first window.
        if (i > 0 &&
            ((f == Finestra::Appello && !appello) || (f == Finestra::Votazione && !votazione) ||
             (f == Finestra::Variazioni && !variazioni) || (f == Finestra::Editor && !editor))) {
            // Once, as a user would: the step that should have opened it again.
            if (RiprovaUnaVolta && i > 0) {
                // The flag is cleared and the index rewound to the previous step, which is the one
                // that should have opened the window. For example, if the editor is missing at
                // FINE, the last Avanti runs again; a second failure stops the run.
                RiprovaUnaVolta = false;
                prossimo = i - 1;
                continue;
            }
            fermata = true;
        }
        // This also stops the run when AllInizioDelPasso set fermata, so a hook can halt before
        // step i does anything.
        if (fermata) return;
        // The index advances before the step runs. Nested loops started by the step continue from
        // the next step, and on return this loop sees how far they got.
        ++prossimo;
        // Each step moves the fixed clock on by one second.
        orologio.secondi += 1;
        inCorso_.push_back({i});
        passi[i].fai(*this);
        // The record is copied before popping because the message callback writes into
        // inCorso_.back(), which is the innermost step running.
        const DelPasso d = inCorso_.back();
        inCorso_.pop_back();
        // A step whose journal was whole was taken: its application waits for the next one.
        if (RipetiDopoErrore && d.errore && !d.sospeso && !ripetuto_ && !fermata) {
            // Once: the nested windows' steps, already consumed, are done again with it.
            ripetuto_ = true;
            // Rewinding to i repeats the step together with every nested step it had consumed.
            // ripetuto_ limits this to once per Corsa.
            prossimo = i;
        }
    }
}

bool Corsa::Ripresa(Finestra f, const char* nome) {
    // A normal opening returns true with no effect. Only the first window opened after a
    // resumption service clears ripresa_, records its name and takes the next index from
    // DopoLaRipresa; with no hook, or with nullopt, the run stops and the window runs no steps.
    if (!ripresa_) return true;
    ripresa_ = false;
    riaperte << QString::fromLatin1(nome);
    const auto da = DopoLaRipresa ? DopoLaRipresa(*this, f) : std::nullopt;
    if (!da) {
        fermata = true;
        return false;
    }
    prossimo = *da;
    return true;
}

ServiziRipresa Corsa::ServiziDiRipresa() {
    // Each service sets ripresa_ before opening, so that the window's Ripresa call takes over the
    // index. Voting and editor are opened without a parent and without handed-over minutes.
    return {[this] {
                ripresa_ = true;
                ApriAppello();
            },
            [this] {
                ripresa_ = true;
                ApriVotazione(nullptr);
            },
            [this] {
                ripresa_ = true;
                ApriEditor(nullptr);
            }};
}

void Corsa::ApriAppello() {
    // The meeting lives on this stack frame. The lambdas that capture it by reference, and the
    // pointers assemblea and appello, are valid only until this function returns, which is why
    // both pointers are reset at the end.
    AssembleaInCorso a(messaggi, g.disco, g.SeparatoreDecimale);
    const bool ripresa = g.RipresaInCorso == StatoRipresa::DaRicaricare;
    // When the program is due to reload the meeting and the reload fails, the function returns
    // with no window, so the next roll-call step finds appello null.
    if (ripresa && !RiprendiAssemblea(g.Catena(), a)) return;
    ServiziCatena catena;
    catena.EditorVerbale = [this](QWidget* w, const ConsegnaVerbale& c) { ApriEditor(w, &c); };
    ServiziAppello s = ServiziAppelloDi(g.Catena(), a, catena);
    s.SelezioneAssemblea = [this, &a](QWidget*) {
        // The meeting is loaded by the prepared name, made current and started. A failed load
        // returns false to the window.
        if (!CaricaAssemblea(g, g, g, g, nomeAssemblea)) return false;
        ImpostaAssembleaInCorso(g, g);
        PreparaGestione(g, g, g);
        return IniziaAssemblea(g.Catena(), a);
    };
    s.Votazione = [this, &a](QWidget* w) {
        // assemblea is set before opening, so ApriVotazione works on this roll call's meeting and
        // does not read one back from disk.
        assemblea = &a;
        ApriVotazione(w);
        return true;
    };
    FAA f(a, messaggi, g.Clic(), s, ripresa);
    assemblea = &a;
    appello = &f;
    // Steps run only when loading succeeded and Ripresa allows it.
    if (f.Carica() && Ripresa(Finestra::Appello, "appello")) Prosegui(Finestra::Appello);
    appello = nullptr;
    assemblea = nullptr;
}

void Corsa::ApriVotazione(QWidget* genitore) {
    // Reopened by a resumption, the voting reads its meeting back; opened by the roll call,
    // it works on the roll call's.
    std::unique_ptr<AssembleaInCorso> propria;
    AssembleaInCorso* a = assemblea;
    // With no outer meeting, as when a resumption service opens the voting, it builds and reloads
    // its own. A failed reload returns with votazione still null.
    if (!a) {
        propria = std::make_unique<AssembleaInCorso>(messaggi, g.disco, g.SeparatoreDecimale);
        a = propria.get();
        if (!RiprendiAssemblea(g.Catena(), *a)) return;
        ScriviAvvisoRiavvio(g, g);
    }
    ServiziCatena catena;
    catena.EditorVerbale = [this](QWidget* w, const ConsegnaVerbale& c) { ApriEditor(w, &c); };
    ServiziVotazione s = ServiziVotazioneDi(g.Catena(), *a, catena);
    // Presence changes open FMP on this stack frame and run a nested loop limited to Variazioni
    // steps. The pointer is cleared when that window closes.
    s.VariazioniPresenze = [this, a](QWidget* w) {
        FMP f(*a, messaggi, g.Clic(), w);
        variazioni = &f;
        Prosegui(Finestra::Variazioni);
        variazioni = nullptr;
    };
    // The state is copied first because the agenda path depends on it. The agenda read from disk
    // replaces g.VociODG and is given to the meeting before the window is built.
    g.StatoAssemblea = a->Stato();
    LeggiScriviODG(g, ModoLeggi, PercorsoODG(g, g, a->Stato()), g.VociODG);
    a->ImpostaODG(g.VociODG);
    FVODG f(*a, messaggi, g.Clic(), s, genitore);
    // The previous pointer is saved and restored, so the roll call's meeting is back in place when
    // the voting returns.
    AssembleaInCorso* precedente = assemblea;
    assemblea = a;
    votazione = &f;
    if (Ripresa(Finestra::Votazione, "votazione")) Prosegui(Finestra::Votazione);
    votazione = nullptr;
    assemblea = precedente;
}

void Corsa::ApriEditor(QWidget* genitore, const ConsegnaVerbale* consegna) {
    // Without handed-over minutes, the handover is built from the globals.
    FVA f(consegna ? *consegna : ConsegnaVerbaleDi(g, g), messaggi, g.disco, g.Clic(), genitore);
    // Clearing the resumption state once the editor is open means a later ApriAppello does not try
    // to reload.
    g.RipresaInCorso = StatoRipresa::Nessuna;
    editor = &f;
    if (Ripresa(Finestra::Editor, "editor")) Prosegui(Finestra::Editor);
    editor = nullptr;
}
