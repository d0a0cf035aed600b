#include "AccessoFile.h"
#include "AssembleaInCorso.h"
#include "Avvio.h"
#include "ComboSemplice.h"
#include "FAA.h"
#include "FMP.h"
#include "FVODG.h"
#include "MSQRV.h"
#include "Presenze.h"
#include "Riunione.h"
#include "SupportoFinestre.h"
#include "Testo1252.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

namespace {

const QString NomeVerbale = QStringLiteral("Verbale_22-12-2001 Esempio");

// A meeting run up to the start of step `fino` and left there, as a stopped program leaves it.
struct Interrotta {
    explicit Interrotta(int voci, size_t fino) : passi(CopioneRiunione(voci)) {
        nome = PreparaRiunione(a, voci);
        a.messaggi.accettaTutti = true;
        Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
        c.AllInizioDelPasso = [&c, fino](size_t i) {
            if (i == fino) c.fermata = true;
        };
        c.Esegui();
        a.messaggi.accettaTutti = false;
        verbale = LeggiTuttoIlFile(a.g.FileVerbaleTXT);
    }
    // The index of the n-th step named `nome`.
    size_t Indice(const char* cercato, int volta = 1) const {
        for (size_t i = 0; i < passi.size(); ++i)
            if (QByteArray(passi[i].nome) == cercato && --volta == 0) return i;
        return passi.size();
    }
    AmbienteProva a;
    std::vector<Passo> passi;
    QString nome;
    QByteArray verbale;
};

// A start of the program on `programma` with the scan answered `risposta`; the resumed
// window is inspected by `controlla`, then the meeting is finished with the script.
struct Riavvio {
    Riavvio(const QString& programma, const std::vector<Passo>& passi, const QString& nome)
        : corsa((g.ImpostaPercorsi(programma), g), messaggi, orologio, passi, nome) {
        messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            ADD_FAILURE() << "unexpected message: " << qPrintable(m.testo);
        };
        PreparaAvvio(g, g, QLocale(QLocale::Italian, QLocale::Italy));
    }
    void Cerca(int risposta, std::function<std::optional<size_t>(Corsa&, Finestra)> dopo = {}) {
        messaggi.Rispondi(risposta);
        corsa.DopoLaRipresa = std::move(dopo);
        const size_t domande = messaggi.mostrati.size();
        CercaRipresa(g.Catena(), corsa.ServiziDiRipresa());
        domandato = messaggi.mostrati.size() > domande;
        if (!domandato) messaggi.risposte.clear();
    }
    MessaggiScriptati messaggi;
    OrologioFisso orologio;
    Globali g{messaggi, orologio};
    Corsa corsa;
    bool domandato = false;
};

QByteArray Avviso() {
    const QByteArray uguali(75, '=');
    return uguali +
           "\r\nIl programma non \xE8 stato chiuso correttamente e viene riavviato da qui.\r\n"
           "Controllare la correttezza del verbale\r\n" +
           uguali + "\r\n\r\n";
}

// The minutes folder: each file by name with its content (a PDF's text as pdftotext reads it,
// its bytes holding the time it was made).
QMap<QString, QByteArray> CartellaVerbali(const QString& cartella) {
    QMap<QString, QByteArray> verbali;
    const QDir d(cartella);
    for (const QString& nome : d.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        verbali.insert(nome, nome.endsWith(QLatin1String(".PDF"), Qt::CaseInsensitive)
                                 ? EseguiProgramma(QStringLiteral("pdftotext"),
                                                   {d.filePath(nome), QStringLiteral("-")})
                                 : LeggiTuttoIlFile(d.filePath(nome)));
    return verbali;
}

QByteArray VerbaleCompleto(int voci) {
    Interrotta tutta(voci, 1000);
    return tutta.verbale;
}

TEST(RipresaFinestre, VotazioneDelPunto3Di5) {
    Interrotta m(5, 0);
    const Interrotta fermata(5, m.Indice("note", 2) + 3); // item 3, its first vote given
    const size_t da = m.Indice("note", 2) + 3;
    Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    r.Cerca(RispostaMsg::Si, [&](Corsa& c, Finestra f) -> std::optional<size_t> {
        EXPECT_EQ(f, Finestra::Votazione);
        EXPECT_EQ(c.votazione->VoceInVotazione(), 3);
        const AssembleaInCorso& a = *c.assemblea;
        EXPECT_EQ(a.Presente(1).Voto.Pulito(), QStringLiteral("N")); // the vote given
        EXPECT_EQ(a.Presente(4).Presenza, PresenteDiPersona);        // arrived at item 2
        EXPECT_EQ(a.Deleghe().n(), 1);
        EXPECT_EQ(c.votazione->TxtNote->toPlainText(), QString());
        EXPECT_EQ(c.g.RipresaInCorso, StatoRipresa::Nessuna);
        return da;
    });
    EXPECT_EQ(r.corsa.riaperte, QStringList{QStringLiteral("votazione")});
    EXPECT_EQ(r.corsa.prossimo, fermata.passi.size());
    const QByteArray atteso = VerbaleCompleto(5);
    ASSERT_TRUE(atteso.startsWith(fermata.verbale));
    // The notice stands right before the text of item 3.
    EXPECT_EQ(LeggiTuttoIlFile(r.g.FileVerbaleTXT),
              fermata.verbale + Avviso() + atteso.mid(fermata.verbale.size()));
    EXPECT_TRUE(atteso.mid(fermata.verbale.size()).startsWith("\r\n3) Argomento numero 3") ||
                atteso.mid(fermata.verbale.size()).contains("3) Argomento numero 3"));
    EXPECT_FALSE(QFileInfo::exists(r.g.CartellaAssembleaInCorso));
}

TEST(RipresaFinestre, EditorEAppello) {
    const struct {
        const char* caso;
        const char* passo;
        Finestra finestra;
        const char* riaperta;
        bool avviso;
    } casi[] = {{"editor", "FINE", Finestra::Editor, "editor", true},
                {"appello", "nomina", Finestra::Appello, "appello", false}};
    const QByteArray completo = VerbaleCompleto(3);
    for (const auto& c : casi) {
        Interrotta m(3, 0);
        const size_t da = m.Indice(c.passo);
        const Interrotta fermata(3, da);
        Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
        r.Cerca(RispostaMsg::Si, [&](Corsa& k, Finestra f) -> std::optional<size_t> {
            EXPECT_EQ(f, c.finestra) << c.caso;
            if (f == Finestra::Appello) {
                // Presences, the proxy and nothing of the officers yet.
                const AssembleaInCorso& a = *k.assemblea;
                EXPECT_EQ(a.Presente(5).Presenza, PresenteDiPersona);
                EXPECT_EQ(a.Presente(3).Presenza, Rappresentato);
                EXPECT_EQ(a.Presente(3).Delegato.Pulito(), QStringLiteral("Neri Piero"));
                // The joint owners' whole name, as registered, for "Ripristina".
                EXPECT_EQ(a.NomeRegistrato(1), QStringLiteral("Bianchi Sofonisba/Neri Ugo"));
            }
            return da;
        });
        EXPECT_EQ(r.corsa.riaperte, QStringList{QString::fromLatin1(c.riaperta)}) << c.caso;
        EXPECT_EQ(r.corsa.prossimo, fermata.passi.size()) << c.caso;
        QByteArray atteso = completo;
        if (c.avviso) atteso += Avviso();
        EXPECT_EQ(LeggiTuttoIlFile(r.g.FileVerbaleTXT), atteso) << c.caso;
        EXPECT_FALSE(QFileInfo::exists(r.g.CartellaAssembleaInCorso)) << c.caso;
    }
}

TEST(RipresaFinestre, NoCancellaEDueCartelleUnaPerAvvio) {
    Interrotta m(3, 0);
    const Interrotta fermata(3, m.Indice("avanti", 1));
    // A second meeting left behind, of another date.
    const QString altra =
        fermata.a.g.CartellaInCorso + QStringLiteral("/Verbale_23-12-2001 Esempio");
    QDir().mkpath(altra);
    for (const QString& f : QDir(fermata.a.g.CartellaAssembleaInCorso).entryList(QDir::Files))
        QFile::copy(fermata.a.g.CartellaAssembleaInCorso + QLatin1Char('/') + f,
                    altra + QLatin1Char('/') + f);

    Riavvio primo(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    primo.Cerca(RispostaMsg::No);
    ASSERT_TRUE(primo.domandato);
    EXPECT_TRUE(primo.messaggi.mostrati.back().testo.contains(QStringLiteral("22-12-2001")));
    EXPECT_FALSE(QFileInfo::exists(fermata.a.g.CartellaAssembleaInCorso));
    EXPECT_TRUE(primo.corsa.riaperte.isEmpty());
    // The minutes already written stay.
    EXPECT_EQ(LeggiTuttoIlFile(fermata.a.g.FileVerbaleTXT), fermata.verbale);

    Riavvio secondo(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    secondo.Cerca(RispostaMsg::No);
    ASSERT_TRUE(secondo.domandato);
    EXPECT_TRUE(secondo.messaggi.mostrati.back().testo.contains(QStringLiteral("23-12-2001")));

    Riavvio terzo(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
    terzo.Cerca(RispostaMsg::Si);
    EXPECT_FALSE(terzo.domandato);
}

// The side roads of a meeting that once gave wrong minutes or lost work, one row each; every
// row runs the real windows on a prepared meeting, as the secretary would.
TEST(StradeLaterali, UnaRigaPerCaso) {
    namespace C = ColonnaPresenze;
    const QByteArray completo = VerbaleCompleto(3);
    const Interrotta indici(3, 0);
    const QString freccia = QStringLiteral("\u2192");
    // The question a pasted arrow asks: what was pasted, never the whole box.
    const QString domandaFreccia = MessaggioCaratteriNon1252(AdattaA1252(freccia));
    auto chiestoSoloPerLaFreccia = [&](const MessaggiScriptati& m) {
        return !m.mostrati.empty() && m.mostrati.back().testo == domandaFreccia &&
               m.mostrati.back().stile == StileMsg::Domanda + StileMsg::SiNo;
    };
    // An arrow pasted at the end of the notes of the item shown, refused with "No".
    auto incollaERifiuta = [&](Corsa& c) {
        c.messaggi.Rispondi(RispostaMsg::No);
        c.votazione->TxtNote->moveCursor(QTextCursor::End);
        c.votazione->TxtNote->insertPlainText(freccia);
    };
    // A run of the script whose steps are `passi`, messages answered by their first button
    // unless queued.
    auto corri = [](AmbienteProva& a, const std::vector<Passo>& passi, const QString& nome) {
        a.messaggi.accettaTutti = true;
        Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
        c.Esegui();
        a.messaggi.accettaTutti = false;
        return c.prossimo;
    };
    // The proxy that Neri Piero (5), present, holds for Caio Antonina (3), handed back to her
    // from the window `finestra` (roll call or presence changes) with the answer `risposta` to
    // "IMPOSTO COME PRESENTE ?".
    auto restituisciDelega = [&](Finestra finestra, int risposta) {
        AmbienteProva a;
        const QString nome = PreparaRiunione(a, 3);
        std::vector<Passo> passi = CopioneRiunione(3);
        const size_t fino = finestra == Finestra::Appello ? indici.Indice("nomina")
                                                          : indici.Indice("variazioni") + 1;
        passi.resize(fino);
        passi.push_back(
            {"Neri delega Caio", finestra, [=](Corsa& c) {
                 c.messaggi.accettaTutti = false;
                 c.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
                     ADD_FAILURE() << "unexpected message: " << qPrintable(m.testo);
                 };
                 const AssembleaInCorso& m = *c.assemblea;
                 ASSERT_EQ(m.Presente(3).Delegato.Pulito(), QStringLiteral("Neri Piero"));
                 c.messaggi.Rispondi(RispostaMsg::Si); // "HA LE DELEGHE DI"
                 c.messaggi.Rispondi(risposta);
                 QuandoFinestra(QStringLiteral("FSD"), [](QWidget* w) {
                     Figlio<ComboSemplice>(w, QStringLiteral("Combo1"))
                         ->Casella()
                         ->setText(QStringLiteral("Caio Antonina"));
                     Figlio<QPushButton>(w, QStringLiteral("cmdImpostaDelegato_0"))->click();
                 });
                 c.orologio.secondi += 1;
                 const size_t prima = c.messaggi.mostrati.size();
                 if (c.appello)
                     c.appello->PremutoSullaGriglia(5, C::Delegato, Qt::LeftButton);
                 else
                     c.variazioni->PremutoSullaGriglia(5, C::Delegato, Qt::LeftButton);
                 ASSERT_EQ(c.messaggi.mostrati.size(), prima + 2);
                 EXPECT_EQ(c.messaggi.mostrati[prima + 1].testo,
                           QStringLiteral("Caio Antonina\r\nNON RISULTA PRESENTE.\r\n"
                                          "\r\nIMPOSTO COME PRESENTE ?"));
                 EXPECT_EQ(m.ControllaRegole(), QString());
                 if (risposta == RispostaMsg::No) {
                     // Nothing changed.
                     EXPECT_EQ(m.Presente(5).Presenza, PresenteDiPersona);
                     EXPECT_EQ(m.Presente(3).Presenza, Rappresentato);
                     EXPECT_EQ(m.Presente(3).Delegato.Pulito(), QStringLiteral("Neri Piero"));
                 } else {
                     EXPECT_EQ(m.Presente(3).Presenza, PresenteDiPersona);
                     EXPECT_EQ(m.Presente(5).Presenza, Rappresentato);
                     EXPECT_EQ(m.Presente(5).Delegato.Pulito(), QStringLiteral("Caio Antonina"));
                 }
                 c.fermata = true;
             }});
        corri(a, passi, nome);
    };

    const struct {
        const char* caso;
        std::function<void()> prova;
    } casi[] = {
        {"1 note: una freccia incollata e rifiutata sulla voce 2 appena aperta",
         [&] {
             AmbienteProva a;
             const QString nome = PreparaRiunione(a, 3);
             std::vector<Passo> passi = CopioneRiunione(3);
             passi.insert(passi.begin() + static_cast<std::ptrdiff_t>(indici.Indice("avanti")) + 1,
                          {"incolla", Finestra::Votazione, [&](Corsa& c) {
                               const QByteArray file = LeggiTuttoIlFile(c.g.FileNoteTMP);
                               c.messaggi.accettaTutti = false;
                               incollaERifiuta(c);
                               c.messaggi.accettaTutti = true;
                               EXPECT_TRUE(chiestoSoloPerLaFreccia(c.messaggi));
                               // Item 2's box and notes file stay empty.
                               EXPECT_EQ(c.votazione->TxtNote->toPlainText(), QString());
                               EXPECT_EQ(c.assemblea->NoteSalvate(), QString());
                               EXPECT_EQ(LeggiTuttoIlFile(c.g.FileNoteTMP), file);
                           }});
             EXPECT_EQ(corri(a, passi, nome), passi.size());
             // The minutes of the same meeting without the paste.
             EXPECT_EQ(LeggiTuttoIlFile(a.g.FileVerbaleTXT), completo);
         }},
        {"1 note: la stessa freccia dopo la ripresa della voce 2",
         [&] {
             const size_t da = indici.Indice("avanti", 2);
             const Interrotta fermata(3, da);
             Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
             r.Cerca(RispostaMsg::Si, [&](Corsa& c, Finestra) -> std::optional<size_t> {
                 const QString note = c.votazione->TxtNote->toPlainText();
                 const QByteArray file = LeggiTuttoIlFile(c.g.FileNoteTMP);
                 EXPECT_TRUE(note.contains(QStringLiteral("Sul punto 2")));
                 incollaERifiuta(c);
                 EXPECT_TRUE(chiestoSoloPerLaFreccia(c.messaggi));
                 EXPECT_EQ(c.votazione->TxtNote->toPlainText(), note);
                 EXPECT_EQ(LeggiTuttoIlFile(c.g.FileNoteTMP), file);
                 return da;
             });
             EXPECT_EQ(r.corsa.prossimo, fermata.passi.size());
             EXPECT_EQ(LeggiTuttoIlFile(r.g.FileVerbaleTXT),
                       fermata.verbale + Avviso() + completo.mid(fermata.verbale.size()));
         }},
        {"2 delega restituita al rappresentato, appello, No",
         [&] { restituisciDelega(Finestra::Appello, RispostaMsg::No); }},
        {"2 delega restituita al rappresentato, appello, Si",
         [&] { restituisciDelega(Finestra::Appello, RispostaMsg::Si); }},
        {"2 delega restituita al rappresentato, variazioni, No",
         [&] { restituisciDelega(Finestra::Variazioni, RispostaMsg::No); }},
        {"3 ripresa alla voce 2: la voce votata prima e' la 1",
         [&] {
             const Interrotta fermata(3, indici.Indice("variazioni"));
             Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
             r.Cerca(RispostaMsg::Si, [&](Corsa& c, Finestra) -> std::optional<size_t> {
                 EXPECT_EQ(c.votazione->VoceInVotazione(), 2);
                 c.messaggi.Rispondi(RispostaMsg::Si);
                 QuandoFinestra(QStringLiteral("FIODG"), [&c](QWidget* w) {
                     c.orologio.secondi += 1;
                     Figlio<QPushButton>(w, QStringLiteral("btnOrdineDelGiorno_3"))->click();
                     static_cast<QDialog*>(w)->done(QDialog::Rejected);
                 });
                 c.votazione->ModificaODG();
                 const auto& m = c.messaggi.mostrati;
                 EXPECT_TRUE(std::any_of(m.begin(), m.end(), [](const MessaggioMostrato& x) {
                     return x.testo ==
                            QStringLiteral(
                                "Vuoi inserire la nuova voce\r\nprima di quella mostrata ?");
                 }));
                 return std::nullopt;
             });
             EXPECT_EQ(r.corsa.riaperte, QStringList{QStringLiteral("votazione")});
         }},
        {"4 cartella senza il testo del verbale: ripresa, apertura riscritta",
         [&] {
             const size_t da = indici.Indice("avanti");
             const Interrotta fermata(3, da);
             ASSERT_TRUE(QFile::remove(fermata.a.g.FileVerbaleTXT));
             Riavvio r(fermata.a.g.PercorsoProgramma, fermata.passi, fermata.nome);
             r.messaggi.Rispondi(RispostaMsg::Si);
             r.messaggi.Rispondi(RispostaMsg::Ok);
             r.corsa.DopoLaRipresa = [&](Corsa& c, Finestra f) -> std::optional<size_t> {
                 EXPECT_EQ(f, Finestra::Votazione);
                 EXPECT_EQ(c.votazione->VoceInVotazione(), 1);
                 EXPECT_EQ(c.assemblea->Presente(1).Voto.Pulito(), QStringLiteral("S"));
                 return da;
             };
             CercaRipresa(r.g.Catena(), r.corsa.ServiziDiRipresa());
             ASSERT_GE(r.messaggi.mostrati.size(), size_t(2));
             EXPECT_EQ(r.messaggi.mostrati[1].testo,
                       TestoVerbaleRiscritto(NomeVerbale + QStringLiteral(".TXT"), false));
             EXPECT_EQ(r.messaggi.mostrati[1].stile, StileMsg::Ok | StileMsg::Informazione);
             EXPECT_EQ(r.corsa.prossimo, fermata.passi.size());
             // The opening as the roll call wrote it, the restart, then the rest of the run.
             EXPECT_EQ(LeggiTuttoIlFile(r.g.FileVerbaleTXT),
                       fermata.verbale + Avviso() + completo.mid(fermata.verbale.size()));
             EXPECT_FALSE(QFileInfo::exists(r.g.CartellaAssembleaInCorso));
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        c.prova();
    }
}

// Every write of the meeting (its steps, the closing and "FINE") fails once, at each stage of
// the durable write: permission denied at its creation, a full disk at the write, an I/O
// error at the rename: one report, naming the file; the step it belonged to is not taken
// (the working folder as before it) unless its journal was whole; done again, as the
// secretary would after the message, the meeting reaches its end with the minutes (text and
// archive) of the meeting that had no failure. A failed sync of the folder once the rename is
// done leaves the step taken: one warning naming the file, and nothing done twice.
TEST(ScrittureFallite, OgniScritturaAOgniFase) {
    std::vector<Passo> passi = CopioneRiunione(3);
    int scritture = 0;
    QByteArray normale;
    QMap<QString, QByteArray> verbaliNormali;
    {
        AmbienteProva a;
        const QString nome = PreparaRiunione(a);
        Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
        a.guasti.AvviaConteggio();
        c.Esegui();
        scritture = a.guasti.Scritture();
        a.guasti.Spegni();
        normale = LeggiTuttoIlFile(a.g.FileVerbaleTXT);
        verbaliNormali = CartellaVerbali(a.g.CartellaVerbali);
    }
    ASSERT_GT(scritture, 20);
    // TXT, RTF, PDF, and the votes kept for their summary.
    ASSERT_EQ(verbaliNormali.size(), 4);
    ASSERT_TRUE(verbaliNormali.contains(NomeVerbale + QStringLiteral(" - Votazioni.txt")));
    ASSERT_TRUE(verbaliNormali.value(NomeVerbale + QStringLiteral(".RTF"))
                    .contains(CorrezioneDelSegretario));
    using F = ProvaGuasti::Fase;
    const struct {
        F fase;
        int errnoSistema;
        const char* testo; // the end of the report; none for a warning
    } errori[] = {{F::Creazione, EACCES, "Errore 70\r\n\r\nAutorizzazione negata: accesso negato"},
                  {F::Scrittura, ENOSPC, "Errore 61\r\n\r\nDisco pieno"},
                  {F::Rinomina, EIO, "Errore 57\r\n\r\nErrore di I/O della periferica"},
                  {F::SincronizzazioneCartella, EIO, nullptr}};
    for (const auto& e : errori) {
        for (int k = 1; k <= scritture; ++k) {
            AmbienteProva a;
            const QString nome = PreparaRiunione(a);
            Corsa c(a.g, a.messaggi, a.orologio, passi, nome);
            QString percorso;
            QByteArray prima;
            std::optional<size_t> passoFallito;
            size_t corrente = 0;
            Istantanea primaDelPasso;
            bool ripreso = false;
            a.messaggi.SuInatteso = [&](const MessaggioMostrato& m) {
                ADD_FAILURE() << k << ": unexpected " << qPrintable(m.titolo) << ": "
                              << qPrintable(m.testo);
            };
            c.AllInizioDelPasso = [&](size_t i) {
                if (passoFallito && i == *passoFallito && !ripreso) {
                    // Done again: the step that failed had left everything as before it, but
                    // for the archive's mark, which "FINE" leaves once the RTF is in place.
                    ripreso = true;
                    if (i > 0) {
                        Istantanea ora =
                            FotografaCartella(a.g.CartellaAssembleaInCorso, a.g.PercorsoProgramma);
                        if (passi[i].finestra == Finestra::Editor)
                            ora.remove(QStringLiteral("Archiviato.dat"));
                        EXPECT_EQ(ora, primaDelPasso)
                            << "write " << k << " in step " << i << " (" << passi[i].nome << ")";
                    }
                    return;
                }
                corrente = i;
                primaDelPasso =
                    FotografaCartella(a.g.CartellaAssembleaInCorso, a.g.PercorsoProgramma);
            };
            a.guasti.AvviaConteggio();
            a.guasti.FallisciAllaScrittura(k, e.fase, e.errnoSistema);
            // The path and old bytes of the k-th write, taken just before it.
            a.guasti.PrimaDellaScrittura([&](int n, const QString& p) {
                if (n != k) return;
                percorso = p;
                prima = LeggiTuttoIlFile(p);
                passoFallito = corrente;
            });
            c.RiprovaUnaVolta = true;
            c.RipetiDopoErrore = true;
            // The answer to the archive's message, should its first attempt fail.
            a.messaggi.Rispondi(RispostaMsg::Ok);
            c.Esegui();
            a.guasti.Spegni();
            int segnalazioni = 0, avvisi = 0;
            for (const MessaggioMostrato& m : a.messaggi.mostrati) {
                const bool errore = m.titolo == QStringLiteral("Errore ");
                const bool avviso = m.testo.contains(QStringLiteral("IL PASSO E' REGISTRATO")) &&
                                    m.stile == StileMsg::Esclamazione;
                if (!errore && !avviso) continue;
                segnalazioni += errore;
                avvisi += avviso;
                if (errore && e.testo)
                    EXPECT_TRUE(m.testo.endsWith(QString::fromLatin1(e.testo))) << k;
                // Every report names the file.
                EXPECT_TRUE(m.testo.contains(QFileInfo(percorso).fileName()))
                    << k << ": " << qPrintable(m.testo);
            }
            EXPECT_EQ(segnalazioni, e.testo ? 1 : 0)
                << "write " << k << " " << qPrintable(percorso);
            EXPECT_EQ(avvisi, e.testo ? 0 : 1) << "write " << k << " " << qPrintable(percorso);
            EXPECT_EQ(c.prossimo, passi.size()) << k;
            EXPECT_FALSE(QFileInfo::exists(a.g.CartellaAssembleaInCorso)) << k;
            EXPECT_EQ(LeggiTuttoIlFile(a.g.FileVerbaleTXT), normale)
                << "write " << k << " " << qPrintable(percorso);
            EXPECT_EQ(CartellaVerbali(a.g.CartellaVerbali), verbaliNormali)
                << "write " << k << " " << qPrintable(percorso);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
