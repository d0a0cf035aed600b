// Paths a real meeting takes that used to leave wrong minutes or lose work, one case each:
// the sound behaviour is the one a careful secretary would write by hand.
#include "AccessoFile.h"
#include "AperturaVerbale.h"
#include "AssembleaInCorso.h"
#include "Assemblee.h"
#include "Avvio.h"
#include "CatenaAssemblea.h"
#include "ComboSemplice.h"
#include "FAA.h"
#include "FVA.h"
#include "FVODG.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "Riunione.h"
#include "SupportoFinestre.h"
#include "TestoRicco.h"
#include "VariazioniPresenze.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The meeting of "Esempio" at its roll call, with the program's working folder.
struct Appello {
    // Members are built before this body runs, and a is declared before m, so m can take a's
    // messages and disk. The body then loads the prepared meeting by name, makes it current and
    // starts it on m, leaving it at its roll call.
    Appello() {
        nome = PreparaRiunione(a);
        Globali& g = a.g;
        CaricaAssemblea(g, g, g, g, nome);
        ImpostaAssembleaInCorso(g, g);
        PreparaGestione(g, g, g);
        IniziaAssemblea(g.Catena(), m);
    }
    // Returns the cleaned name of present i; Stato returns its presence state as an int, to be
    // compared with Assente, Rappresentato and the other states.
    QString Nome(int i) const { return m.Presente(i).Nome.Pulito(); }
    int Stato(int i) const { return m.Presente(i).Presenza; }
    // Services for a bare FAA. Selection always accepts, and opening the minutes writes their
    // opening through the chain for m.
    ServiziAppello Servizi() {
        ServiziAppello s;
        s.SelezioneAssemblea = [](QWidget*) { return true; };
        s.ApriVerbale = [this](bool costituita) {
            return ScriviAperturaVerbale(a.g.Catena(), m, costituita);
        };
        return s;
    }

    AmbienteProva a;
    QString nome;
    AssembleaInCorso m{a.messaggi, a.g.disco, QStringLiteral(",")};
};

// The whole scripted meeting in `a`; `prepara` sets the run up before it starts. The minutes.
QByteArray Riunione(AmbienteProva& a,
                    const std::function<void(AmbienteProva&, Corsa&)>& prepara = {}) {
    // The script and the meeting are built on every call, so two environments in one case get the
    // same steps at the same indexes.
    const std::vector<Passo> passi = CopioneRiunione(3);
    const QString nome = PreparaRiunione(a);
    Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
    // The hook runs after Corsa is built and before Esegui, so it can set AllInizioDelPasso and
    // the retry flags.
    if (prepara) prepara(a, c);
    c.Esegui();

    a.guasti.Spegni();
    // Whatever hook was set, a full run must consume every step and remove the working folder.
    EXPECT_EQ(c.prossimo, passi.size());
    EXPECT_FALSE(QFileInfo::exists(a.g.CartellaAssembleaInCorso));
    return LeggiTuttoIlFile(a.g.FileVerbaleTXT);
}

// Returns the index of the volta-th step with this name, counting from 1. For example, ("avanti",
// 3) gives the third item's Avanti. With no such step, or with volta below 1, it returns
// passi.size().
size_t Indice(const std::vector<Passo>& passi, const char* nome, int volta = 1) {
    for (size_t i = 0; i < passi.size(); ++i)
        if (QByteArray(passi[i].nome) == nome && --volta == 0) return i;
    return passi.size();
}

// One case: a description, used as the failure trace, and its check.
struct Caso {
    const char* guasto;
    std::function<void()> prova;
};

const Caso casi[] = {
    {"1. a vote stays with an owner who leaves with his holder and comes back in person",
     [] {
         Appello x;
         AssembleaInCorso& m = x.m;
         // Owner 1 is present, owner 2 is represented by owner 1 and owner 3 is present; then
         // everyone votes in favour.
         m.Arriva(1);
         m.DaiDelega(2, {x.Nome(1), 1});
         m.Arriva(3);
         m.VotaTutti(TipoVoto::Favorevole, false);
         // The holder leaves: the owner he represented goes with him, and so does his vote.
         m.Esce(1);
         EXPECT_EQ(x.Stato(2), Assente);
         EXPECT_TRUE(m.Presente(2).Voto.Vuoto());
         // The first item is closed with a one-line record before moving on to item 2.
         AggiuntaVerbale voce;
         voce.record << QStringLiteral("1) ...");
         m.Avanza(voce, 2);
         // On item 2 he arrives in person: he has no vote until someone gives it.
         m.Arriva(2);
         EXPECT_TRUE(m.Presente(2).Voto.Vuoto());
         EXPECT_FALSE(TuttiHannoVotato(m.Presenti()));
     }},
    {"2. represented by someone absent along a chain of proxies",
     [] {
         Appello x;
         AssembleaInCorso& m = x.m;
         m.Arriva(9);
         m.DaiDelega(5, {x.Nome(9), 9});
         // The proxy to 9 is given first, so owner 5 already represents someone when he takes the
         // proxy of owner 2.
         m.DaiDelega(2, {x.Nome(5), 5}); // 2 -> 5 -> 9
         m.Esce(9);
         EXPECT_EQ(x.Stato(5), Assente);
         EXPECT_EQ(x.Stato(2), Assente);
         // The holder leaving drops both proxies of the chain.
         EXPECT_TRUE(m.Deleghe().Vuoto());
         // The same when the middle one is made absent.
         m.Arriva(9);
         m.DaiDelega(5, {x.Nome(9), 9});
         m.DaiDelega(2, {x.Nome(5), 5});
         m.Esce(5);
         EXPECT_EQ(x.Stato(2), Assente);
         EXPECT_EQ(x.Stato(9), PresenteDiPersona);
         // An empty string means no rule of the meeting is broken.
         EXPECT_EQ(m.ControllaRegole(), QString());
         // And the minutes list nobody represented by an absent holder.
         ASSERT_TRUE(ScriviAperturaVerbale(x.a.g.Catena(), m, true));
         // The opening of the minutes must not list anyone as represented by the absent middle
         // holder.
         EXPECT_FALSE(LeggiTuttoIlFile(x.a.g.FileVerbaleTXT).contains("d.Neri Piero"));
     }},
    {"3. the owners of a holder made absent when his delegate choice is cancelled",
     [] {
         Appello x;
         FAA f(x.m, x.a.messaggi, x.a.g.Clic(), x.Servizi());
         ASSERT_TRUE(f.Carica());
         // The state is set on the model directly after loading: owner 3 is represented by owner
         // 5.
         x.m.Arriva(5);
         x.m.DaiDelega(3, {x.Nome(5), 5});
         // Neri Piero, present, clicked in the delegate column: "HA LE DELEGHE DI:" Yes,
         // then the delegate choice closed with "Annulla".
         x.a.messaggi.Rispondi(RispostaMsg::Si);
         QuandoModale([](QWidget* w) {
             Figlio<QPushButton>(w, QStringLiteral("cmdImpostaDelegato_1"))->click();
         });
         x.a.orologio.secondi += 1;
         f.PremutoSullaGriglia(5, ColonnaPresenze::Delegato, Qt::LeftButton);
         EXPECT_EQ(x.a.messaggi.mostrati.back().titolo,
                   QStringLiteral("ANNULLA PRESENZA DELEGATO"));
         // Cancelling leaves the proxy and both presence states as they were.
         EXPECT_EQ(x.Stato(3), Rappresentato);
         EXPECT_EQ(x.Stato(5), PresenteDiPersona);
     }},
    {"4. one's own name typed as one's delegate",
     [] {
         Appello x;
         FAA f(x.m, x.a.messaggi, x.a.g.Clic(), x.Servizi());
         ASSERT_TRUE(f.Carica());
         bool rifiutato = false;
         QuandoModale([&](QWidget* w) {
             auto* combo = Figlio<ComboSemplice>(w, QStringLiteral("Combo1"));
             // The owner's own name is typed in lower case with surrounding spaces, and the
             // refusal must still come.
             combo->Casella()->setText(QStringLiteral(" caio antonina "));
             // Ok is queued for the refusal message before confirming.
             x.a.messaggi.Rispondi(RispostaMsg::Ok);
             Figlio<QPushButton>(w, QStringLiteral("cmdImpostaDelegato_0"))->click();
             // The refusal counts only if the dialog stayed open and the last message was that
             // text. Button 1 then closes the dialog.
             rifiutato =
                 w->isVisible() && x.a.messaggi.mostrati.back().testo ==
                                       QStringLiteral("UN CONDOMINO NON PUO' DELEGARE SE STESSO");
             Figlio<QPushButton>(w, QStringLiteral("cmdImpostaDelegato_1"))->click();
         });
         x.a.orologio.secondi += 1;
         f.PremutoSullaGriglia(3, ColonnaPresenze::Delegato, Qt::LeftButton);
         EXPECT_TRUE(rifiutato);
         // Nothing may be recorded, and the model itself also refuses a proxy to oneself.
         EXPECT_TRUE(x.m.DelegatiEsterni().Vuoto());
         EXPECT_EQ(x.Stato(3), NonChiamato);
         EXPECT_FALSE(x.m.DaiDelega(3, {x.Nome(3), 3}));
     }},
    {"5. an item whose step could not be written is left behind by \"Avanti ...\"",
     [] {
         // This copy is only for Indice; Riunione builds the same steps, so the index matches.
         const std::vector<Passo> passi = CopioneRiunione(3);
         AmbienteProva senza, con;
         // A run without faults gives the minutes to compare against.
         const QByteArray normale = Riunione(senza);
         int voce = 0;
         QString nota;
         const QByteArray verbale = Riunione(con, [&](AmbienteProva& a, Corsa& c) {
             a.messaggi.accettaTutti = true;
             const size_t avanti = Indice(passi, "avanti");
             // The counter is held through a shared_ptr, so every copy of the lambda made by
             // std::function counts on the same value.
             auto volte = std::make_shared<int>(0);
             c.AllInizioDelPasso = [&, avanti, volte](size_t i) {
                 // The fault is cleared at the start of every step, so an armed fault lasts for
                 // one step only.
                 a.guasti.Imposta(std::nullopt);
                 if (i != avanti) return;
                 // The first Avanti fails its write with no space left. The report marks the step,
                 // and RipetiDopoErrore makes Prosegui run it again.
                 if ((*volte)++ == 0) {
                     a.guasti.Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
                 } else {
                     // Pressed again after the report: the window had stayed on the item.
                     voce = c.votazione->VoceInVotazione();
                     nota = c.votazione->TxtNote->toPlainText();
                 }
             };
             c.RipetiDopoErrore = true;
         });
         // The window stayed on the item, with its notes; the secretary pressed again.
         EXPECT_EQ(voce, 1);
         EXPECT_TRUE(nota.contains(QStringLiteral("Sul punto 1")));
         // After the repeat, the minutes must equal those of the run without faults.
         EXPECT_EQ(verbale, normale);
     }},
    {"6. a deserted meeting stopped in the editor resumed at the roll call",
     [] {
         Appello x;
         ServiziAppello s = x.Servizi();
         // An empty editor service means the roll call asks for the editor but nothing opens it.
         s.EditorVerbale = [](QWidget*) {}; // the program stops here
         FAA f(x.m, x.a.messaggi, x.a.g.Clic(), s);
         ASSERT_TRUE(f.Carica());
         x.m.Arriva(1);
         // The clock is fixed so the closing time can be found in the minutes.
         x.a.orologio.adesso = QDateTime(QDate(2001, 12, 22), QTime(21, 35));
         // Yes is queued before Annulla, which closes the roll call as deserted.
         x.a.messaggi.Rispondi(RispostaMsg::Si);
         f.Comando(FAA::Annulla);
         const QByteArray verbale = LeggiTuttoIlFile(x.a.g.FileVerbaleTXT);
         ASSERT_TRUE(verbale.contains("21:35"));
         // The next start, an hour later, resumes the editor on the minutes as written.
         MessaggiScriptati messaggi;
         OrologioFisso orologio;
         orologio.adesso = QDateTime(QDate(2001, 12, 22), QTime(22, 40));
         Globali g(messaggi, orologio);
         g.ImpostaPercorsi(x.a.g.PercorsoProgramma);
         PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
         // Yes answers the resumption question raised by the scan.
         messaggi.Rispondi(RispostaMsg::Si);
         QStringList riaperte;
         QString testo;
         // Each callback records which window the scan reopens; only the editor's callback reads
         // the minutes.
         CercaRipresa(g.Catena(), {[&] { riaperte << "appello"; }, [&] { riaperte << "votazione"; },
                                   [&] {
                                       riaperte << "editor";
                                       FVA e(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco,
                                             g.Clic());
                                       testo = e.RichTextBox1->toPlainText();
                                   }});
         EXPECT_EQ(riaperte, QStringList{QStringLiteral("editor")});
         EXPECT_TRUE(testo.contains(QStringLiteral("21:35")));
         EXPECT_FALSE(testo.contains(QStringLiteral("22:40")));
         // The minutes folder must hold exactly one file after the resumption.
         EXPECT_EQ(QDir(g.CartellaVerbali).entryList(QDir::Files).size(), 1); // no copy
     }},
    {"7. a resumed roll call gives back the attendee's name, not the owner's",
     [] {
         Appello x;
         x.m.RinominaPresente(1, QStringLiteral("Neri Ugo"));
         AssembleaInCorso ripresa(x.a.messaggi, x.a.g.disco, QStringLiteral(","));
         // The flag makes RiprendiAssemblea read the meeting back from the working folder.
         x.a.g.RipresaInCorso = StatoRipresa::DaRicaricare;
         ASSERT_TRUE(RiprendiAssemblea(x.a.g.Catena(), ripresa));
         EXPECT_EQ(ripresa.Presente(1).Nome.Pulito(), QStringLiteral("Neri Ugo"));
         EXPECT_EQ(ripresa.NomeRegistrato(1), QStringLiteral("Bianchi Sofonisba/Neri Ugo"));
     }},
    {"8. an owner who arrives while the holder of his proxy leaves goes unrecorded",
     [] {
         Appello x;
         AssembleaInCorso& m = x.m;
         m.Arriva(5);
         m.DaiDelega(3, {x.Nome(5), 5});
         // The snapshot taken before both changes is what CostruisciTestoVariazioni compares
         // against.
         const Elenco<Presente> prima = m.Presenti();
         m.Esce(5);
         m.Arriva(3);
         EXPECT_EQ(CostruisciTestoVariazioni(prima, m.Presenti()),
                   QStringLiteral("interviene Caio Antonina; abbandona Neri Piero (avente delega "
                                  "di Caio Antonina)"));
     }},
    {"9. minutes lacking a step archived as complete",
     [] {
         // The last item's step is in its journal when its application fails: the editor
         // waits until it is on disk ("Fine" again), and archives the whole minutes.
         const std::vector<Passo> passi = CopioneRiunione(3);
         AmbienteProva senza, con;
         const QByteArray normale = Riunione(senza);
         QString rtf;
         const QByteArray verbale = Riunione(con, [&](AmbienteProva& a, Corsa& c) {
             a.messaggi.accettaTutti = true;
             // The third Avanti is the last item's.
             const size_t ultimo = Indice(passi, "avanti", 3);
             c.AllInizioDelPasso = [&, ultimo](size_t i) {
                 if (i == ultimo) {
                     // Write counting starts with this step, so the failure falls on its second
                     // write.
                     a.guasti.AvviaConteggio();
                     // After the journal, its first application, the minutes text, fails.
                     a.guasti.FallisciAllaScrittura(2, ProvaGuasti::Fase::Scrittura, ENOSPC);
                 }
                 // At FINE, before it acts, the editor's text is captured to check that the
                 // closing part is in it.
                 if (i == passi.size() - 1) rtf = c.editor->RichTextBox1->toPlainText();
             };
             // If the editor did not open, the last Avanti is repeated once instead of the run
             // stopping.
             c.RiprovaUnaVolta = true;
         });
         EXPECT_EQ(verbale, normale);
         EXPECT_TRUE(rtf.contains(QStringLiteral("Il Segretario")));
     }},
    {"10. an archived rich text overwritten by a resumed editor",
     [] {
         const std::vector<Passo> passi = CopioneRiunione(3);
         QString cartella, programma;
         QMap<QString, QByteArray> copia;
         QByteArray rtf;
         AmbienteProva prima;
         Riunione(prima, [&](AmbienteProva& a, Corsa& c) {
             programma = a.g.PercorsoProgramma;
             c.AllInizioDelPasso = [&](size_t i) {
                 // Only at the FINE step, before it acts: the working folder is copied as it
                 // stands and the correction is typed into the editor only.
                 if (i != passi.size() - 1) return;
                 cartella = a.g.CartellaAssembleaInCorso;
                 for (const QString& f : QDir(cartella).entryList(QDir::Files))
                     copia[f] = LeggiTuttoIlFile(cartella + QLatin1Char('/') + f);
                 c.editor->RichTextBox1->moveCursor(QTextCursor::End);
                 c.editor->RichTextBox1->insertPlainText(QStringLiteral("CORREZIONE A MANO"));
             };
         });
         // Stopped after the archive and its mark, before the folder went.
         QDir().mkpath(cartella);
         for (auto it = copia.cbegin(); it != copia.cend(); ++it)
             ScriviTuttoIlFile(cartella + QLatin1Char('/') + it.key(), it.value());
         MessaggiScriptati messaggi;
         OrologioFisso orologio;
         Globali g(messaggi, orologio);
         g.ImpostaPercorsi(programma);
         PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
         // The archived rich text must already contain the correction typed before FINE.
         rtf = LeggiTuttoIlFile(g.CartellaVerbali +
                                QStringLiteral("/Verbale_22-12-2001 Esempio.RTF"));
         ASSERT_TRUE(rtf.contains("CORREZIONE A MANO"));
         ASSERT_TRUE(g.disco.SegnaVerbaleArchiviato(cartella, rtf).ok());
         // A file of the folder that cannot go: the removal is reported.
         QDir().mkpath(cartella + QStringLiteral("/bloccata"));
         // Yes answers the resumption question, and the two Oks answer the editor's messages after
         // Fine; all are queued before the call that raises them.
         messaggi.Rispondi(RispostaMsg::Si);
         CercaRipresa(g.Catena(), {{}, {}, [&] {
                                       FVA e(ConsegnaVerbaleDi(g, g), *g.messaggi, g.disco,
                                             g.Clic());
                                       EXPECT_TRUE(e.RichTextBox1->toPlainText().contains(
                                           QStringLiteral("CORREZIONE A MANO")));
                                       messaggi.Rispondi(RispostaMsg::Ok);
                                       messaggi.Rispondi(RispostaMsg::Ok);
                                       e.PremiComando(FVA::Fine);
                                   }});
         EXPECT_TRUE(LeggiTuttoIlFile(g.FileVerbaleRTF).contains("CORREZIONE A MANO"));
         ASSERT_GE(messaggi.mostrati.size(), size_t(3));
         EXPECT_EQ(messaggi.mostrati.back().titolo, QStringLiteral("Errore "));
         EXPECT_TRUE(messaggi.mostrati.back().testo.contains(QStringLiteral("Verbale_22-12-2001")));
         EXPECT_FALSE(QFileInfo::exists(cartella)); // out of sight, never offered again
     }},
    {"11. a working folder without its minutes resumed, its opening written again; with "
     "garbage of the right size, refused",
     [] {
         // Each kind of damage runs in its own environment and starts from a fresh meeting.
         for (const char* danno : {"verbale", "presenti"}) {
             const std::vector<Passo> passi = CopioneRiunione(3);
             AmbienteProva a;
             a.messaggi.accettaTutti = true;
             const QString nome = PreparaRiunione(a);
             Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
             // The run stops before item 2's Avanti, which leaves the working folder on disk.
             const size_t fino = Indice(passi, "avanti", 2);
             c.AllInizioDelPasso = [&](size_t i) {
                 if (i == fino) c.fermata = true;
             };
             c.Esegui();
             if (QByteArray(danno) == "verbale")
                 QFile::remove(a.g.FileVerbaleTXT);
             else
                 ScriviTuttoIlFile(a.g.FilePresenti,
                                   QByteArray(QFileInfo(a.g.FilePresenti).size(), '\x55'));
             MessaggiScriptati messaggi;
             OrologioFisso orologio;
             Globali g(messaggi, orologio);
             g.ImpostaPercorsi(a.g.PercorsoProgramma);
             PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
             // Yes answers the resumption question and Ok the message that follows.
             messaggi.Rispondi(RispostaMsg::Si);
             messaggi.Rispondi(RispostaMsg::Ok);
             bool riaperta = false;
             CercaRipresa(g.Catena(), {[&] { riaperta = true; }, [&] { riaperta = true; },
                                       [&] { riaperta = true; }});
             // Exactly two messages must be shown in either case.
             ASSERT_EQ(messaggi.mostrati.size(), size_t(2)) << danno;
             if (QByteArray(danno) == "verbale") {
                 EXPECT_TRUE(riaperta);
                 EXPECT_EQ(messaggi.mostrati[1].testo,
                           TestoVerbaleRiscritto(QFileInfo(g.FileVerbaleTXT).fileName(), true));
                 EXPECT_TRUE(LeggiTuttoIlFile(g.FileVerbaleTXT).contains("ORDINE DEL GIORNO"));
             } else {
                 EXPECT_FALSE(riaperta);
                 EXPECT_TRUE(messaggi.mostrati[1].testo.contains(QStringLiteral("Presenti.dat")));
             }
         }
     }},
    {"12. a long notes file read in a time that grows with the square of its lines",
     [] {
         // 200,000 lines: read line after line, a fraction of a second.
         QByteArray c;
         QString attese;
         for (int i = 0; i < 200000; ++i) {
             const QByteArray riga = "riga di note numero " + QByteArray::number(i);
             c += riga + "\r\n";
             // Expected lines are joined with CRLF between them and nothing after the last one;
             // for example, two lines give "riga di note numero 0\r\nriga di note numero 1".
             attese += (i ? QStringLiteral("\r\n") : QString()) + QString::fromLatin1(riga);
         }
         // The two leading blank lines and the trailing CRLF must not appear in the result.
         EXPECT_EQ(NoteDaBytes("\r\n\r\n" + c), attese);
     }},
};

TEST(GuastiAssemblea, DodiciPercorsiVeri) {
    // Cases run in array order, and SCOPED_TRACE attaches each description to any failure inside
    // it.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.guasto);
        c.prova();
    }
}

} // namespace

int main(int argc, char** argv) {
    // QApplication is created before the tests because the cases build widgets.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
