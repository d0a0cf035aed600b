/*
 * Tests for the fixed-width record files of condominiums and meetings, for the disk layer that
 * writes them through temporary files and journaled steps, for the data-folder lock and for
 * start-up preparation. The Archivio fixture gives each test a scratch folder, a scripted message
 * box and a fault plan for its disk. Tests write through the LeggiScrivi functions, compare the
 * exact bytes, then read back and compare fields. Crashes and second programs are played by
 * running this executable again as a child: main hands child arguments to Figlio instead of the
 * test runner.
 */
#include "AccessoFile.h"
#include "Avvio.h"
#include "FunNum.h"
#include "MSQRV.h"
#include "RecordDiProva.h"
#include "Supporto.h"
#include "Testo1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Fixture whose AmbienteProva holds the globals, the scripted messages, the fault plan and a
// scratch folder; the folder "w" is the meeting in course.
class Archivio : public ::testing::Test {
  protected:
    // Any message the test did not script fails the test. The work and data folders are made up
    // front, since a write into a missing folder fails, as CartellaInesistente shows.
    void SetUp() override {
        a.messaggi.SuInatteso = [](const MessaggioMostrato& m) {
            ADD_FAILURE() << "messaggio inatteso: " << qPrintable(m.testo);
        };
        QDir().mkpath(a.Percorso(QStringLiteral("w")));
        a.g.CartellaAssembleaInCorso = a.Percorso(QStringLiteral("w"));
        a.g.ImpostaFileAssembleaInCorso();
        QDir().mkpath(a.g.CartellaDatiAssemblee);
        QDir().mkpath(a.g.CartellaDati);
    }

    Proprietario Prop(const char* nome, const char* millesimi) {
        return NuovoProprietario(QString::fromUtf8(nome), QString::fromUtf8(millesimi));
    }
    // Answers the next message and expects it to be a file report.
    void AttendiErrore() { a.messaggi.Rispondi(RispostaMsg::Ok); }

    AmbienteProva a;
};

// Pads with spaces to the width of a fixed field. leftJustified does not truncate by default, so a
// longer text comes back whole.
QByteArray Riempi(QByteArray b, int larghezza) {
    return b.leftJustified(larghezza, ' ');
}

} // namespace

// An owner record is 75 bytes: a 64-byte name, ";", an 8-byte share and CR LF. "50,2000" is padded
// to "50,2000 " and "1000,0000" is cut to "1000,000". Accented letters take one code page 1252
// byte each.
TEST_F(Archivio, ProprietariByteEsatti) {
    a.g.Proprietari.Aggiungi(Prop("Rossi Mario", "50,2000"));
    a.g.Proprietari.Aggiungi(Prop("Perù Àlfa", "1000,0000")); // 1000 does not fit in 8
    const QString file = a.Percorso(QStringLiteral("prop"));
    ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, file));

    const QByteArray atteso = Riempi("Rossi Mario", 64) + ";50,2000 \r\n" +
                              Riempi("Per\xF9 \xC0lfa", 64) + ";1000,000\r\n";
    EXPECT_EQ(LeggiTuttoIlFile(file), atteso);

    // Reading back fills the list from index 1, and the cut share still reads as 1000.
    ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoLeggi, file));
    ASSERT_EQ(a.g.Proprietari.n(), 2);
    EXPECT_EQ(a.g.Proprietari[2].Nome.Pulito(), QStringLiteral("Perù Àlfa"));
    EXPECT_DOUBLE_EQ(ValoreMillesimi(a.g.Proprietari[2].Millesimi.Pulito(), QStringLiteral(",")),
                     1000.0);
}

// Seven records of 75 bytes make 525 bytes, the default owner at index 4 included. An empty owner
// is written, not skipped, and keeps its place when read.
TEST_F(Archivio, ProprietariVuotiCompresi) {
    for (int i = 0; i < 7; ++i)
        a.g.Proprietari.Aggiungi(i == 3 ? Proprietario{} : Prop("Tizio", "10,0000"));
    const QString file = a.Percorso(QStringLiteral("prop"));
    ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, file));
    EXPECT_EQ(QFileInfo(file).size(), 75 * 7);
    const auto prima = a.g.Proprietari;
    ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoLeggi, file));
    EXPECT_EQ(a.g.Proprietari.n(), 7);
    EXPECT_TRUE(a.g.Proprietari[4].Nome.Vuoto());
    EXPECT_EQ(a.g.Proprietari[1].Nome.Pulito(), QStringLiteral("Tizio"));
    // A never-assigned owner holds NULs, written as they are.
    EXPECT_EQ(LeggiTuttoIlFile(file).mid(75 * 3, 75), QByteArray(75, '\0'));
}

// The empty middle line is not written, so the file holds two 66-byte lines (64 + CR LF). Reading
// them back yields a third, empty element at the end.
TEST_F(Archivio, RigheCondominioConElementoVuotoInFondo) {
    for (const char* t : {"Condominio Aurora", "", "Via Roma 1"}) {
        RigaDescrizione r;
        r.Testo = QString::fromUtf8(t);
        r.FineRiga = QStringLiteral("\r\n");
        a.g.RigheCondominio.Aggiungi(r);
    }
    const QString file = a.Percorso(QStringLiteral("righe"));
    ASSERT_TRUE(LeggiScriviRigheCondominio(a.g, a.g, ModoScrivi, file));
    EXPECT_EQ(LeggiTuttoIlFile(file),
              Riempi("Condominio Aurora", 64) + "\r\n" + Riempi("Via Roma 1", 64) + "\r\n");
    ASSERT_TRUE(LeggiScriviRigheCondominio(a.g, a.g, ModoLeggi, file));
    ASSERT_EQ(a.g.RigheCondominio.n(), 3);
    EXPECT_EQ(a.g.RigheCondominio[2].Testo.Pulito(), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(a.g.RigheCondominio[3].Testo.Pulito(), QString());
}

// A voice with empty text is skipped when writing. Each voice record is 513 bytes: 6 for the
// number, 506 for the text and 1 for the vote letter.
TEST_F(Archivio, OdgSaltaLeVociIncomplete) {
    const char* voci[][3] = {{"1)", "Bilancio", "S"}, {"2)", "", "S"}, {"-", "Varie", "N"}};
    for (const auto& v : voci)
        a.g.VociODG.Aggiungi(
            NuovaVoce(QString::fromUtf8(v[0]), QString::fromUtf8(v[1]), QString::fromUtf8(v[2])));
    const QString file = a.Percorso(QStringLiteral("odg"));
    ASSERT_TRUE(LeggiScriviODG(a.g, ModoScrivi, file, a.g.VociODG));
    const QByteArray b = LeggiTuttoIlFile(file);
    ASSERT_EQ(b.size(), 2 * 513);
    EXPECT_EQ(b.left(513), Riempi("1)", 6) + Riempi("Bilancio", 506) + "S");
    ASSERT_TRUE(LeggiScriviODG(a.g, ModoLeggi, file, a.g.VociODG));
    ASSERT_EQ(a.g.VociODG.n(), 2);
    EXPECT_EQ(a.g.VociODG[2].Testo.Pulito(), QStringLiteral("Varie"));
}

// A present owner's record is 143 bytes: 3 leading bytes, a 64-byte name, an 8-byte double share,
// 2 bytes of presence, 1 vote letter, a 64-byte delegate and 1 last byte.
TEST_F(Archivio, RecordDellAssembleaInCorso) {
    Presente p;
    p.DaAggiornare = 1;
    p.Numero = 3;
    p.Nome = QStringLiteral("Neri Piero");
    p.Millesimi = 143.5;
    p.Presenza = Rappresentato;
    p.Voto = QStringLiteral("S");
    p.Delegato = QStringLiteral("Blu Celeste");
    p.DetieneDeleghe = 0;
    a.g.Presenti.Aggiungi(p);
    a.g.Presenti.Aggiungi(Presente{});
    // The default Presente appended second is written too, so the file holds two records.
    ASSERT_TRUE(LeggiScriviPresenti(a.g, a.g, ModoScrivi, a.g.Presenti));
    const QByteArray b = LeggiTuttoIlFile(a.g.FilePresenti);
    ASSERT_EQ(b.size(), 2 * 143);
    QByteArray atteso("\x01\x03\x00", 3);
    atteso += Riempi("Neri Piero", 64);
    atteso += QByteArray("\x00\x00\x00\x00\x00\xf0\x61\x40", 8); // 143.5
    atteso += QByteArray("\x02\x00", 2) + "S" + Riempi("Blu Celeste", 64) + QByteArray(1, '\0');
    EXPECT_EQ(b.left(143), atteso);

    Delega d;
    d.Delegante = QStringLiteral("Neri Piero");
    d.NumeroDelegante = 3;
    d.Delegato = QStringLiteral("Avv. Esterno");
    d.NumeroDelegato = 1001;
    a.g.Deleghe.Aggiungi(d);
    DelegatoEsterno e;
    e.Nome = QStringLiteral("Avv. Esterno");
    e.Numero = 1001;
    a.g.DelegatiEsterni.Aggiungi(e);
    a.g.StatoAssemblea.Stato = -4;
    a.g.StatoAssemblea.PercorsoODG = QStringLiteral("/percorso/odg");
    a.g.PresidenteSegretario.Presidente = QStringLiteral("Blu Celeste");
    a.g.PresidenteSegretario.Segretario = QStringLiteral("Viola Giacinto");
    a.g.PresidenteSegretario.SceltaPresidente = 1;
    // Each record file has its own fixed size: 132 for the proxies, 66 for the external delegates
    // and 129 for the president and secretary. The state file starts with the state set above.
    ASSERT_TRUE(LeggiScriviDeleghe(a.g, a.g, ModoScrivi));
    ASSERT_TRUE(LeggiScriviDelegatiEsterni(a.g, a.g, ModoScrivi));
    ASSERT_TRUE(LeggiScriviStato(a.g, a.g, ModoScrivi));
    ASSERT_TRUE(LeggiScriviPresidenteSegretario(a.g, a.g, ModoScrivi));
    EXPECT_EQ(QFileInfo(a.g.FileDeleghe).size(), 132);
    EXPECT_EQ(QFileInfo(a.g.FileDelegatiEsterni).size(), 66);
    EXPECT_EQ(LeggiTuttoIlFile(a.g.FileStato).left(2), QByteArray("\xfc\xff", 2));
    EXPECT_EQ(QFileInfo(a.g.FilePresidenteSegretario).size(), 129);

    // The globals are copied before clearing, so each structure read back can be compared whole
    // with what was written.
    const Globali prima = a.g;
    a.g.Presenti.Svuota();
    a.g.Deleghe.Svuota();
    a.g.DelegatiEsterni.Svuota();
    a.g.StatoAssemblea = {};
    a.g.PresidenteSegretario = {};
    ASSERT_TRUE(LeggiScriviPresenti(a.g, a.g, ModoLeggi, a.g.Presenti));
    ASSERT_TRUE(LeggiScriviDeleghe(a.g, a.g, ModoLeggi));
    ASSERT_TRUE(LeggiScriviDelegatiEsterni(a.g, a.g, ModoLeggi));
    ASSERT_TRUE(LeggiScriviStato(a.g, a.g, ModoLeggi));
    ASSERT_TRUE(LeggiScriviPresidenteSegretario(a.g, a.g, ModoLeggi));
    EXPECT_EQ(a.g.Presenti[1], prima.Presenti[1]);
    EXPECT_TRUE(a.g.Presenti[2].Nome.Vuoto());
    EXPECT_EQ(a.g.Deleghe, prima.Deleghe);
    EXPECT_EQ(a.g.DelegatiEsterni, prima.DelegatiEsterni);
    EXPECT_EQ(a.g.StatoAssemblea, prima.StatoAssemblea);
    EXPECT_EQ(a.g.PresidenteSegretario, prima.PresidenteSegretario);
}

// All the conversion settings fit in 24 bytes, each field at a fixed place, and they read back
// equal to what was written.
TEST_F(Archivio, ImpostazioniConversioneVentiquattroByte) {
    auto& c = a.g.ImpostazioniConversione;
    c.RigaEsclusa1 = 1;
    c.RigaEsclusa2 = 2;
    c.PrimaRigaDati = 5;
    c.Opzione = 1;
    c.InizioNumero = 1;
    c.LunghezzaNumero = 3;
    c.InizioNome = 5;
    c.LunghezzaNome = 30;
    c.InizioMillesimi = 40;
    c.LunghezzaMillesimi = 9;
    c.SeparatoreMillesimi = QStringLiteral(",");
    c.PosizioneSeparatore = 44;
    ASSERT_TRUE(LeggiScriviImpostazioniConversione(a.g, a.g, a.g, ModoScrivi));
    EXPECT_EQ(LeggiTuttoIlFile(a.g.FileImpostazioniConversione),
              QByteArray("\x01\x00\x02\x00\x00\x00\x05\x00\x01\x01\x00\x03\x00\x05\x00\x1e\x00"
                         "\x28\x00\x09\x00,\x2c\x00",
                         24));
    const auto prima = c;
    c = {};
    ASSERT_TRUE(LeggiScriviImpostazioniConversione(a.g, a.g, a.g, ModoLeggi));
    EXPECT_EQ(c, prima);
}

// The two data files share one last-place file, which holds the place of the latest save padded to
// 128 bytes. Each data file keeps its own first-convocation place.
TEST_F(Archivio, DatiAssembleaELuogoRicordato) {
    const QString fileA = a.g.CartellaDatiAssemblee + QStringLiteral("/A_LS");
    const QString fileB = a.g.CartellaDatiAssemblee + QStringLiteral("/B_LS");
    auto& d = a.g.DatiAssemblea;
    d.Straordinaria = 1;
    d.LuogoSecondaConvocazione = QStringLiteral("Sala condominiale");
    d.LuogoPrimaConvocazione = QStringLiteral("Studio B");
    d.DataPrimaConvocazione = QStringLiteral("01-02-2026");
    d.OraPrimaConvocazione = QStringLiteral("18,00");
    ASSERT_TRUE(LeggiScriviDatiAssemblea(a.g, a.g, a.g, ModoScrivi, fileB));
    EXPECT_EQ(QFileInfo(fileB).size(), 272);
    d.LuogoPrimaConvocazione = QStringLiteral("Studio A");
    ASSERT_TRUE(LeggiScriviDatiAssemblea(a.g, a.g, a.g, ModoScrivi, fileA));
    EXPECT_EQ(LeggiTuttoIlFile(a.g.FileUltimoLuogo), Riempi("Studio A", 128));

    // Cleared first, so the values checked below can only come from file B.
    d = {};
    ASSERT_TRUE(LeggiScriviDatiAssemblea(a.g, a.g, a.g, ModoLeggi, fileB));
    // B keeps its own place, though A was saved after it with another.
    EXPECT_EQ(d.LuogoPrimaConvocazione.Pulito(), QStringLiteral("Studio B"));
    EXPECT_EQ(d.DataPrimaConvocazione.Pulito(), QStringLiteral("01-02-2026"));
    EXPECT_EQ(d.Straordinaria, 1);

    // The earlier layout: 129 bytes, no first convocation.
    const QString vecchio = a.g.CartellaDatiAssemblee + QStringLiteral("/V_LS");
    // The old layout is one byte followed by the 128-byte second-convocation place. Reading it
    // leaves the newer fields blank: the date comes back as its 10 raw spaces.
    ScriviTuttoIlFile(vecchio, QByteArray(1, '\0') + Riempi("Via Vecchia 2", 128));
    ASSERT_TRUE(LeggiScriviDatiAssemblea(a.g, a.g, a.g, ModoLeggi, vecchio));
    EXPECT_EQ(d.Straordinaria, 0);
    EXPECT_EQ(d.LuogoSecondaConvocazione.Pulito(), QStringLiteral("Via Vecchia 2"));
    EXPECT_EQ(d.DataPrimaConvocazione.Grezzo(), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(d.OraPrimaConvocazione.Pulito(), QString());
    // No first convocation of its own, and none borrowed from another meeting.
    EXPECT_EQ(d.LuogoPrimaConvocazione.Pulito(), QString());
}

// The agenda's path in the 128-character field: whole when it fits, else by name.
TEST(PercorsoODG, CioCheStaNelCampo) {
    // Each case sets a data folder and a condominium name, stores the agenda path, and checks that
    // the stored text starts with "/" only when the whole path is kept. A 100-character folder, a
    // 120-character name, or "ł", which is outside code page 1252, force the short form. Either
    // way the path read back from the record's bytes equals the agenda's.
    MessaggiScriptati m;
    OrologioFisso o;
    Globali g(m, o);
    const QString condominio120 = QStringLiteral("Condominio ") + QString(109, QLatin1Char('x'));
    struct Caso {
        QString cartella;   // data folder
        QString condominio; // condominium's file name
        bool assoluto;      // stored as the full path
    };
    const Caso casi[] = {
        {QStringLiteral("/dati"), QStringLiteral("Esempio"), true},
        {QStringLiteral("/d/") + QString(97, QLatin1Char('c')), QStringLiteral("Esempio"), false},
        {QStringLiteral("/d/") + QString(97, QLatin1Char('c')), condominio120, false},
        {QStringLiteral("/dati"), condominio120, false},
        {QString::fromUtf8("/home/łukasz"), QStringLiteral("Esempio"), false},
    };
    for (const Caso& c : casi) {
        g.ImpostaPercorsi(c.cartella);
        const QString nome = QStringLiteral("22-12-2001 ore 21,00 ") + c.condominio;
        const QString agenda = g.CartellaAssemblee + QLatin1Char('/') + nome;
        g.CartellaAssembleaInCorso =
            g.CartellaInCorso + QStringLiteral("/Verbale_22-12-2001 ") + c.condominio;
        g.StatoAssemblea = {};
        ImpostaPercorsoODG(g, agenda);
        // Every byte of the field holds a character of the code page.
        EXPECT_FALSE(ACp1252(g.StatoAssemblea.PercorsoODG.Grezzo()).contains('?'))
            << agenda.toStdString();
        EXPECT_EQ(g.StatoAssemblea.PercorsoODG.Pulito().startsWith(QLatin1Char('/')), c.assoluto)
            << agenda.toStdString();
        // Read back from the record's bytes, as a resumption does.
        const QByteArray b = BytesRecord(g.StatoAssemblea);
        StatoAssemblea letto;
        LettoreRecord l(b.constData(), b.size());
        letto.Leggi(l);
        EXPECT_EQ(PercorsoODG(g, g, letto), agenda) << agenda.toStdString();
    }
    // A state file written until now, with a full path, reads as it is.
    g.StatoAssemblea.PercorsoODG = QStringLiteral("/altrove/Assemblee/22-12-2001 ore 21,00 X");
    // A stored path starting with "/" is returned as it is, even outside the current folders.
    EXPECT_EQ(PercorsoODG(g, g), QStringLiteral("/altrove/Assemblee/22-12-2001 ore 21,00 X"));
}

// A second program on the folder, in a child process; its answer comes through a file and
// it keeps the lock until it is killed, as a crash leaves things.
struct AltroProgramma {
    // Starts a child in mode "blocco", then polls every 10 ms, up to 12000 times (120 s), until
    // the marker file appears or the child stops running.
    AltroProgramma(const QString& dati, bool discoPieno) {
        const QString segno = dati + QStringLiteral(".preso");
        figlio = AvviaFiglio({QStringLiteral("blocco"), dati,
                              discoPieno ? QStringLiteral("1") : QStringLiteral("0"), segno});
        for (int i = 0;
             i < 12000 && !QFileInfo::exists(segno) && figlio->state() == QProcess::Running; ++i)
            QThread::msleep(10);
        // Takes the marker's first byte, or 0 when it is missing or empty: appending a NUL first
        // makes at(0) valid on an empty read.
        preso = LeggiTuttoIlFile(segno).left(1).append(char(0)).at(0);
    }
    // After the first kill the pointer is reset, so a later call, as from the destructor, returns
    // at once.
    void Uccidi() {
        if (!figlio) return;
        figlio->kill();
        figlio->waitForFinished(60000);
        figlio.reset();
    }
    ~AltroProgramma() { Uccidi(); }
    std::unique_ptr<QProcess> figlio;
    char preso = 0;
};

// One program per data folder, whatever the disk: a lock held by a running program refuses
// the next start (on a full disk too, where the lock's file cannot even be made), and the
// lock of a program killed midway goes with it, so the next start takes over at once.
TEST(BloccoCartella, UnSoloProgrammaAncheADiscoPieno) {
    const struct {
        const char* caso;
        bool pienoPerIlPrimo;   // the first program starts on a full disk
        bool pienoPerIlSecondo; // and the second one too
    } casi[] = {{"disk with room", false, false},
                {"full disk for both", true, true},
                {"full disk at the first start, room again at the second", true, false},
                {"full disk once the lock is held", false, true}};
    // Each case uses a fresh folder. When the second taker's disk is full, creating the lock file
    // fails with ENOSPC. The refusal text must equal MessaggioCartellaInUso for that folder.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir cartella;
        const QString dati = cartella.filePath(QStringLiteral("dati"));
        // The first program must report 'S': it holds the lock even when its disk refused to
        // create the lock file.
        AltroProgramma primo(dati, c.pienoPerIlPrimo);
        ASSERT_EQ(primo.preso, 'S');
        if (c.pienoPerIlPrimo) // nothing could be written, not even an empty file
            EXPECT_FALSE(QFileInfo::exists(dati + QStringLiteral("/.zelmora.lock")));
        ProvaGuasti guasti;
        if (c.pienoPerIlSecondo) guasti.Imposta(ProvaGuasti::Fase::Creazione, ENOSPC);
        const Disco disco(&guasti);
        QString rifiuto;
        EXPECT_FALSE(BloccaCartellaDati(dati, &rifiuto, disco));
        EXPECT_EQ(rifiuto, MessaggioCartellaInUso(dati));
        // The command line asks the same lock: still refused while the first one runs.
        EXPECT_FALSE(BloccaCartellaDati(dati, nullptr, disco));
        // Once the holder is killed, the lock is granted at once, on the same faulty disk, and the
        // returned handle converts to true while it lives.
        primo.Uccidi();
        auto blocco = BloccaCartellaDati(dati, nullptr, disco);
        EXPECT_TRUE(blocco);
        // Held here: another taker, even in this very process, is refused until it is given back.
        EXPECT_FALSE(BloccaCartellaDati(dati));
        // Resetting the handle gives the lock back, so the next request succeeds.
        blocco.reset();
        EXPECT_TRUE(BloccaCartellaDati(dati));
    }
}

// Writing trims the note and ends it with CR LF. Reading drops the final line end and the empty
// lines at the start, but keeps the empty lines between.
TEST_F(Archivio, NoteConRigheVuoteIniziali) {
    QString note = QStringLiteral("  Prima riga\r\nseconda riga  ");
    ASSERT_TRUE(LeggiScriviNoteTMP(a.g, a.g, ModoScrivi, note));
    EXPECT_EQ(LeggiTuttoIlFile(a.g.FileNoteTMP), QByteArray("Prima riga\r\nseconda riga\r\n"));
    QString letto;
    ASSERT_TRUE(LeggiScriviNoteTMP(a.g, a.g, ModoLeggi, letto));
    EXPECT_EQ(letto, QStringLiteral("Prima riga\r\nseconda riga"));

    ScriviTuttoIlFile(a.g.FileNoteTMP, "\r\n\r\nuno\r\n\r\ndue\r\n");
    ASSERT_TRUE(LeggiScriviNoteTMP(a.g, a.g, ModoLeggi, letto));
    EXPECT_EQ(letto, QStringLiteral("uno\r\n\r\ndue"));
}

// A missing notes file is an error, unlike a missing record file. It gives one message naming the
// function and the native path, with an error code and text, title "Errore " and style 0.
TEST_F(Archivio, NoteMancantiSonoUnErrore) {
    AttendiErrore();
    QString letto = QStringLiteral("x");
    EXPECT_FALSE(LeggiScriviNoteTMP(a.g, a.g, ModoLeggi, letto));
    ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
    EXPECT_EQ(a.messaggi.mostrati[0].testo,
              QStringLiteral("LeggiScriviNoteTMP: File=") +
                  QDir::toNativeSeparators(a.g.FileNoteTMP) +
                  QStringLiteral("\r\n\r\nErrore 53\r\n\r\nFile non trovato"));
    EXPECT_EQ(a.messaggi.mostrati[0].titolo, QStringLiteral("Errore "));
    EXPECT_EQ(a.messaggi.mostrati[0].stile, 0);
}

// Writing puts an empty line first and trims each string, so reading returns that empty line as
// element 1. A missing file reads as an empty list, not an error.
TEST_F(Archivio, StringheGrassettoIniziaConUnaVuota) {
    a.g.StringheGrassetto.Aggiungi(QStringLiteral("VERBALE DI ASSEMBLEA"));
    a.g.StringheGrassetto.Aggiungi(QStringLiteral(" Favorevoli "));
    ASSERT_TRUE(LeggiScriviStringheGrassettoTMP(a.g, a.g, ModoScrivi));
    EXPECT_EQ(LeggiTuttoIlFile(a.g.FileStringheGrassettoTMP),
              QByteArray("\r\nVERBALE DI ASSEMBLEA\r\nFavorevoli\r\n"));
    ASSERT_TRUE(LeggiScriviStringheGrassettoTMP(a.g, a.g, ModoLeggi));
    ASSERT_EQ(a.g.StringheGrassetto.n(), 3);
    EXPECT_EQ(a.g.StringheGrassetto[1], QString());
    EXPECT_EQ(a.g.StringheGrassetto[2], QStringLiteral("VERBALE DI ASSEMBLEA"));
    QFile::remove(a.g.FileStringheGrassettoTMP);
    ASSERT_TRUE(LeggiScriviStringheGrassettoTMP(a.g, a.g, ModoLeggi));
    EXPECT_EQ(a.g.StringheGrassetto.n(), 0);
}

// A partial record counts only past half of 75 bytes. 37 bytes give none, 38 give one with the
// rest NULs, 160 (two records and 10) give two, and 224 (three less one) give three.
TEST_F(Archivio, FileMalformatiNonFannoDanni) {
    const QString file = a.Percorso(QStringLiteral("p"));
    const struct {
        QByteArray contenuto;
        int attesi;
    } casi[] = {
        {QByteArray(), 0},
        {QByteArray(37, 'x'), 0}, // under half a record
        {QByteArray(38, 'x'), 1}, // over half: rounded up, the rest NULs
        {QByteArray(75 * 2 + 10, 'y'), 2},
        {QByteArray(75 * 3 - 1, '\xff'), 3},
    };
    for (const auto& c : casi) {
        ScriviTuttoIlFile(file, c.contenuto);
        ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoLeggi, file));
        EXPECT_EQ(a.g.Proprietari.n(), c.attesi) << c.contenuto.size();
    }
    ScriviTuttoIlFile(file, QByteArray(38, 'x'));
    ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoLeggi, file));
    EXPECT_EQ(a.g.Proprietari[1].Millesimi.Grezzo(), QString(8, QChar(0)));

    // Random bytes in every record file.
    QByteArray caso(5000, '\0');
    for (char& b : caso)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    for (const QString& f : {a.g.FilePresenti, a.g.FileDeleghe, a.g.FileDelegatiEsterni,
                             a.g.FileStato, a.g.FilePresidenteSegretario, file})
        ScriviTuttoIlFile(f, caso);
    EXPECT_TRUE(LeggiScriviPresenti(a.g, a.g, ModoLeggi, a.g.Presenti));
    EXPECT_EQ(a.g.Presenti.n(), 35);
    EXPECT_TRUE(LeggiScriviDeleghe(a.g, a.g, ModoLeggi));
    EXPECT_TRUE(LeggiScriviDelegatiEsterni(a.g, a.g, ModoLeggi));
    EXPECT_TRUE(LeggiScriviStato(a.g, a.g, ModoLeggi));
    EXPECT_TRUE(LeggiScriviPresidenteSegretario(a.g, a.g, ModoLeggi));
    EXPECT_TRUE(LeggiScriviRigheCondominio(a.g, a.g, ModoLeggi, file));
    EXPECT_EQ(a.g.RigheCondominio.n(), 5000 / 66 + 1);
    EXPECT_TRUE(LeggiScriviODG(a.g, ModoLeggi, file, a.g.VociODG));
}

// Reading a missing record file creates it empty and yields zero records.
TEST_F(Archivio, FileMancanteCreatoVuoto) {
    const QString file = a.Percorso(QStringLiteral("nuovo"));
    ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoLeggi, file));
    EXPECT_EQ(a.g.Proprietari.n(), 0);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

// With the folder missing, writing and reading fail with the same OpenBinary message, and the
// folder is not created.
TEST_F(Archivio, CartellaInesistente) {
    a.g.Proprietari.Aggiungi(Prop("A", "1"));
    const QString file = a.Percorso(QStringLiteral("manca/prop"));
    for (int modo : {ModoScrivi, ModoLeggi}) {
        AttendiErrore();
        EXPECT_FALSE(LeggiScriviProprietari(a.g, a.g, modo, file));
        EXPECT_EQ(a.messaggi.mostrati.back().testo,
                  QStringLiteral("OpenBinary\r\nFile=") + QDir::toNativeSeparators(file) +
                      QStringLiteral("\r\n\r\nErrore 76\r\n\r\nImpossibile trovare il percorso"));
    }
    EXPECT_FALSE(QFileInfo::exists(a.Percorso(QStringLiteral("manca"))));
}

// The fault plan makes file creation fail, first with EACCES, then with EROFS; each errno gives
// its own code and text in the message.
TEST_F(Archivio, CartellaInSolaLettura) {
    const QString file = a.Percorso(QStringLiteral("prop"));
    a.guasti.Imposta(ProvaGuasti::Fase::Creazione, EACCES);
    AttendiErrore();
    EXPECT_FALSE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, file));
    EXPECT_EQ(a.messaggi.mostrati.back().testo,
              QStringLiteral("OpenBinary\r\nFile=") + QDir::toNativeSeparators(file) +
                  QStringLiteral("\r\n\r\nErrore 70\r\n\r\nAutorizzazione negata: accesso negato"));
    a.guasti.Imposta(ProvaGuasti::Fase::Creazione, EROFS);
    AttendiErrore();
    EXPECT_FALSE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, file));
    EXPECT_TRUE(a.messaggi.mostrati.back().testo.endsWith(
        QStringLiteral("Errore 3070\r\n\r\nDisco in sola lettura")));

    // A real read-only folder, where permissions apply (not to root; Windows has no
    // permission bits on folders).
    a.guasti.Imposta(std::nullopt);
#ifndef Q_OS_WIN
    // Run only when not root, as root passes permission bits. The owner's write bit is put back at
    // the end so the scratch folder can be removed.
    if (geteuid() != 0) {
        const QString cartella = a.Percorso(QStringLiteral("ro"));
        QDir().mkpath(cartella);
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        AttendiErrore();
        EXPECT_FALSE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, cartella + QStringLiteral("/p")));
        EXPECT_TRUE(a.messaggi.mostrati.back().testo.endsWith(
            QStringLiteral("Errore 70\r\n\r\nAutorizzazione negata: accesso negato")));
        QFile::setPermissions(cartella, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
    }
#endif
}

// A failure at writing, syncing or renaming the temporary file leaves the earlier file byte for
// byte and removes the temporary: only "prop" is listed, hidden files included.
TEST_F(Archivio, ScritturaFallitaLasciaIlVecchioFile) {
    const QString file = a.Percorso(QStringLiteral("prop"));
    a.g.Proprietari.Aggiungi(Prop("Vecchio", "1"));
    ASSERT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, file));
    const QByteArray vecchio = LeggiTuttoIlFile(file);
    a.g.Proprietari[1] = Prop("Nuovo", "2");
    for (auto fase : {ProvaGuasti::Fase::Scrittura, ProvaGuasti::Fase::Sincronizzazione,
                      ProvaGuasti::Fase::Rinomina}) {
        a.guasti.Imposta(fase, ENOSPC);
        AttendiErrore();
        EXPECT_FALSE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, file));
        EXPECT_EQ(a.messaggi.mostrati.back().testo,
                  QStringLiteral("Zelmora: File=") + QDir::toNativeSeparators(file) +
                      QStringLiteral("\r\n\r\nErrore 61\r\n\r\nDisco pieno"));
        EXPECT_EQ(LeggiTuttoIlFile(file), vecchio);
        // No temporary file is left behind.
        EXPECT_EQ(QDir(a.cartella.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("prop")});
    }
}

// Twelve runs. A child rewrites the file, alternating 3 MiB of 'N' and 2 MiB of 'V', and is killed
// 0 to 30 ms after its first write. The file must then equal one of the two contents exactly,
// never a mix or a cut one.
TEST_F(Archivio, ScrittoreUccisoAMetaLasciaVecchioONuovo) {
    const QString file = a.Percorso(QStringLiteral("grande"));
    const QString segno = a.Percorso(QStringLiteral("scrive"));
    ASSERT_TRUE(a.g.disco.ScriviFileSicuro(file, QByteArray(2 << 20, 'V')).ok());
    for (int prova = 0; prova < 12; ++prova) {
        QFile::remove(segno);
        const std::unique_ptr<QProcess> figlio =
            AvviaFiglio({QStringLiteral("scrivi"), file, segno});
        // Killed while it writes, at a moment of its writes chosen at random.
        for (int i = 0;
             i < 12000 && !QFileInfo::exists(segno) && figlio->state() == QProcess::Running; ++i)
            QThread::msleep(1);
        ASSERT_TRUE(QFileInfo::exists(segno)) << "the writer never started";
        QThread::usleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(30000)));
        figlio->kill();
        figlio->waitForFinished(60000);
        const QByteArray letto = LeggiTuttoIlFile(file);
        EXPECT_TRUE(letto == QByteArray(2 << 20, 'V') || letto == QByteArray(3 << 20, 'N'))
            << "prova " << prova << ": " << letto.size();
    }
}
// The restart notice goes only into an existing minutes file: before any line is written it
// creates nothing. The notice sits between two lines of 75 '=' and ends with an empty line.
TEST_F(Archivio, AvvisoDiRiavvioSoloSeIlVerbaleEsiste) {
    a.g.ImpostaFileVerbale(QStringLiteral("Verbale_01-01-2026 Esempio"));
    QDir().mkpath(a.g.CartellaVerbali);
    ScriviAvvisoRiavvio(a.g, a.g);
    EXPECT_FALSE(QFileInfo::exists(a.g.FileVerbaleTXT));
    ASSERT_TRUE(ScriviRigheVerbale(a.g, a.g, {QStringLiteral("Inizio")}, true));
    ScriviAvvisoRiavvio(a.g, a.g);
    const QByteArray uguali(75, '=');
    EXPECT_EQ(LeggiTuttoIlFile(a.g.FileVerbaleTXT),
              "Inizio\r\n" + uguali +
                  "\r\nIl programma non \xE8 stato chiuso correttamente e viene riavviato da "
                  "qui.\r\nControllare la correttezza del verbale\r\n" +
                  uguali + "\r\n\r\n");
}

// The meeting-in-course folder is removed whether it is empty or holds its files.
TEST_F(Archivio, CancellaAssembleaInCorso) {
    const QString vuota = a.Percorso(QStringLiteral("InCorso/vuota"));
    QDir().mkpath(vuota);
    a.g.CartellaAssembleaInCorso = vuota;
    CancellaAssembleaInCorso(a.g);
    EXPECT_FALSE(QFileInfo::exists(vuota));
    // With its files.
    a.g.CartellaAssembleaInCorso = a.Percorso(QStringLiteral("w"));
    a.g.StatoAssemblea.Stato = 2;
    ASSERT_TRUE(LeggiScriviStato(a.g, a.g, ModoScrivi));
    QString note = QStringLiteral("n");
    ASSERT_TRUE(LeggiScriviNoteTMP(a.g, a.g, ModoScrivi, note));
    CancellaAssembleaInCorso(a.g);
    EXPECT_FALSE(QFileInfo::exists(a.g.CartellaAssembleaInCorso));
    CancellaAssembleaInCorso(a.g); // already gone: nothing happens
}

// ChiudiFile on -1 or on 0 returns 0 and leaves -1. OpenBinary creates the file and gives a
// positive number; on a number already open it keeps that number.
TEST_F(Archivio, OpenBinaryEChiudiFile) {
    int numero = -1;
    EXPECT_EQ(ChiudiFile(a.g, numero), 0);
    EXPECT_EQ(numero, -1);
    numero = 0;
    EXPECT_EQ(ChiudiFile(a.g, numero), 0);
    EXPECT_EQ(numero, -1);
    const QString file = a.Percorso(QStringLiteral("x"));
    ASSERT_EQ(OpenBinary(a.g, numero, file), 0);
    EXPECT_GT(numero, 0);
    const int aperto = numero;
    EXPECT_EQ(OpenBinary(a.g, numero, file), 0); // already open: nothing done
    EXPECT_EQ(numero, aperto);
    EXPECT_EQ(ChiudiFile(a.g, numero), 0);
    EXPECT_EQ(numero, -1);
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

// The first start into an empty folder returns false, shows no message, takes "." from the US
// locale and creates every folder. It writes the sample "Esempio": its address as 66-byte lines
// and ten owners as 75-byte records whose shares make 1000.
TEST(Avvio, PrimoAvvioInCartellaVuota) {
    AmbienteProva a;
    a.g.ImpostaPercorsi(a.Percorso(QStringLiteral("sotto/zelmora")));
    EXPECT_FALSE(PreparaAvvio(a.g, a.g, QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_TRUE(a.messaggi.mostrati.empty());
    EXPECT_EQ(a.g.SeparatoreDecimale, QStringLiteral("."));
    for (const QString& c : {a.g.PercorsoProgramma, a.g.CartellaDati, a.g.CartellaProprietari,
                             a.g.CartellaCondominii, a.g.CartellaVerbali, a.g.CartellaAssemblee,
                             a.g.CartellaDatiAssemblee, a.g.CartellaInCorso})
        EXPECT_TRUE(QFileInfo(c).isDir()) << qPrintable(c);

    auto riga = [](const char* t) -> QByteArray { return Riempi(t, 64) + "\r\n"; };
    EXPECT_EQ(LeggiTuttoIlFile(a.g.CartellaCondominii + QStringLiteral("/Esempio")),
              riga("Condominio 'ESEMPIO'") + riga("Via degli esempi 3") +
                  riga("90124 ESEMPIONIA (ES)"));
    auto prop = [](const char* n, const char* m) -> QByteArray {
        return Riempi(n, 64) + ";" + Riempi(m, 8) + "\r\n";
    };
    const QByteArray attesi =
        prop("Bianchi Sofonisba/Neri Ugo", "50,2000") + prop("Blu Celeste", "93,4440") +
        prop("Caio Antonina", "48,5670") + prop("Caio Giuseppe / Sempronio Antonina", "50,3000") +
        prop("Neri Piero", "143,5000") + prop("Rossi Giuseppina/Bianchi Onofrio", "150,1360") +
        prop("Sempronio Guido", "123,9640") + prop("Tizio Giuseppe", "23,6789") +
        prop("Verdi Giangiacomo", "150,8980") + prop("Viola Giacinto", "165,3121");
    EXPECT_EQ(LeggiTuttoIlFile(a.g.CartellaProprietari + QStringLiteral("/Esempio")), attesi);

    // A later start rewrites "Esempio" and finds the folder of meetings in course.
    ScriviTuttoIlFile(a.g.CartellaProprietari + QStringLiteral("/Esempio"), "rovinato");
    // A later start returns true, takes "," from the Italian locale and restores the spoiled file
    // byte for byte.
    EXPECT_TRUE(PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian, QLocale::Italy)));
    EXPECT_EQ(a.g.SeparatoreDecimale, QStringLiteral(","));
    EXPECT_EQ(LeggiTuttoIlFile(a.g.CartellaProprietari + QStringLiteral("/Esempio")), attesi);
}

// The faults planned for a disk belong to whoever holds it: two programs in one process, a full
// disk for the first only. The first one's save fails and is reported; the second one's, and
// a disk built with no faults, write as usual.
TEST(Disco, IGuastiSonoDiChiLiHa) {
    // Each AmbienteProva has its own disk with its own fault plan, so only uno's write fails, and
    // nothing is left at its path.
    AmbienteProva uno, due;
    for (AmbienteProva* a : {&uno, &due})
        a->g.Proprietari.Aggiungi(NuovoProprietario(QStringLiteral("Rossi"), QStringLiteral("1")));
    uno.guasti.Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
    uno.messaggi.Rispondi(RispostaMsg::Ok);
    EXPECT_FALSE(LeggiScriviProprietari(uno.g, uno.g, ModoScrivi, uno.Percorso("p")));
    EXPECT_TRUE(uno.messaggi.mostrati.back().testo.endsWith(QStringLiteral("Disco pieno")));
    EXPECT_FALSE(QFileInfo::exists(uno.Percorso("p")));
    EXPECT_TRUE(LeggiScriviProprietari(due.g, due.g, ModoScrivi, due.Percorso("p")));
    EXPECT_TRUE(due.messaggi.mostrati.empty());
    // A Disco built with no fault plan writes as usual.
    EXPECT_TRUE(Disco().ScriviFileSicuro(uno.Percorso("q"), "q").ok());
    EXPECT_EQ(LeggiTuttoIlFile(uno.Percorso("q")), QByteArray("q"));
}

// A write killed mid-way leaves its temporary file; the next start-up removes it, and no
// listing ever takes it for data.
TEST(Avvio, NessunFileTemporaneoDopoUnaScritturaInterrotta) {
    // Two children are each stopped halfway through writing a file's data, one over an existing
    // agenda and one in a work folder, leaving two temporaries. Exit code 0 is expected, since a
    // child that ran past the stop would return 1.
    AmbienteProva a;
    PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
    const QString lavoro = a.g.CartellaInCorso + QStringLiteral("/Verbale_01-01-2026 Esempio");
    QDir().mkpath(lavoro);
    const QString assemblea = a.g.CartellaAssemblee + QStringLiteral("/01-01-2026 ore 21,00 X");
    ASSERT_TRUE(a.g.disco.ScriviFileSicuro(assemblea, "vecchio").ok());
    for (const QString& file : QStringList{assemblea, lavoro + QStringLiteral("/Stato.dat")}) {
        ASSERT_EQ(EseguiFiglio({QStringLiteral("interrompi"), file}), 0);
    }
    auto temporanei = [&] {
        QStringList t;
        for (const QString& c : QStringList{a.g.CartellaAssemblee, lavoro})
            for (const QString& f : QDir(c).entryList(QDir::Files | QDir::Hidden))
                if (FileTemporaneo(f)) t << f;
        return t;
    };
    EXPECT_EQ(temporanei().size(), 2);
    // Not data: a folder holding only one is empty.
    QDir(a.g.CartellaAssemblee).remove(QStringLiteral("01-01-2026 ore 21,00 X"));
    // With the agenda removed, a folder holding only a temporary counts as having no files.
    EXPECT_TRUE(CartellaSenzaFile(a.g.CartellaAssemblee));
    // The next start returns true and removes both temporaries; neither a data file's name nor the
    // lock file is taken for one.
    EXPECT_TRUE(PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian)));
    EXPECT_TRUE(temporanei().isEmpty());
    EXPECT_FALSE(FileTemporaneo(QStringLiteral("Stato.dat")));
    EXPECT_FALSE(FileTemporaneo(QStringLiteral(".zelmora.lock")));
}

// The two files of a condominium are one step: a stop once the step is on its way gives
// both new files at the next start, a stop before it both old ones.
TEST(Avvio, CondominioRegistratoInUnSoloPasso) {
    // The child stops either after the journal (write 1) and after the rename of the first file it
    // carries, or before the journal is renamed. The next start finishes the step, giving one
    // 75-byte owner and the new address, or leaves both old files.
    for (const bool giornaleScritto : {true, false}) {
        AmbienteProva a;
        PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
        const QString proprietari = a.g.CartellaProprietari + QStringLiteral("/Aurora");
        const QString indirizzo = a.g.CartellaCondominii + QStringLiteral("/Aurora");
        ScriviTuttoIlFile(proprietari, "vecchi");
        ScriviTuttoIlFile(indirizzo, "vecchio");
        ASSERT_EQ(EseguiFiglio({QStringLiteral("condominio"), a.g.PercorsoProgramma,
                                giornaleScritto ? QStringLiteral("1") : QStringLiteral("0")}),
                  0);
        PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
        EXPECT_TRUE(CartellaSenzaFile(a.g.CartellaDati)); // no journal, no temporary file
        if (giornaleScritto) {
            EXPECT_EQ(LeggiTuttoIlFile(proprietari).size(), 75);
            EXPECT_EQ(LeggiTuttoIlFile(indirizzo).left(11), QByteArray("Via Nuova 1"));
        } else {
            EXPECT_EQ(LeggiTuttoIlFile(proprietari), QByteArray("vecchi"));
            EXPECT_EQ(LeggiTuttoIlFile(indirizzo), QByteArray("vecchio"));
        }
        EXPECT_TRUE(a.messaggi.mostrati.empty());
    }
}

// A write whose rename is done is taken, even when the folder cannot be synced after it: the
// user is warned, naming the file, and nothing is undone, so a step is never applied twice.
TEST_F(Archivio, RinominatoEPreso) {
    // The folder sync fails after the rename, yet the write returns true and the new content is in
    // place. The single message is an exclamation naming the file and saying the step is
    // registered.
    const QString file = a.Percorso(QStringLiteral("prop"));
    a.g.Proprietari.Aggiungi(Prop("Nuovo", "2"));
    a.guasti.Imposta(ProvaGuasti::Fase::SincronizzazioneCartella, EIO);
    a.messaggi.Rispondi(RispostaMsg::Ok);
    EXPECT_TRUE(LeggiScriviProprietari(a.g, a.g, ModoScrivi, file));
    a.guasti.Imposta(std::nullopt);
    EXPECT_EQ(LeggiTuttoIlFile(file).left(5), QByteArray("Nuovo"));
    ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
    EXPECT_EQ(a.messaggi.mostrati[0].stile, StileMsg::Esclamazione);
    EXPECT_TRUE(a.messaggi.mostrati[0].testo.startsWith(QStringLiteral("File=") +
                                                        QDir::toNativeSeparators(file)));
    EXPECT_TRUE(a.messaggi.mostrati[0].testo.contains(QStringLiteral("IL PASSO E' REGISTRATO")));

    // A meeting's step of two files: its journal renamed, the folder not synced. Taken, and the
    // next step appends after it, once.
    const QString cartella = a.g.CartellaAssembleaInCorso;
    const QString verbale = cartella + QStringLiteral("/verbale.txt");
    const QString stato = cartella + QStringLiteral("/stato");
    // Each step appends a line to the minutes and replaces the state, and the folder sync fails on
    // write 1. Registra reports the step taken and ok, with a nonzero warning, and nothing stays
    // pending, so each line is in the minutes once.
    PassoAtomico passo(a.g.disco, cartella);
    for (const char* riga : {"uno\r\n", "due\r\n"}) {
        a.guasti.AvviaConteggio();
        a.guasti.FallisciAllaScrittura(1, ProvaGuasti::Fase::SincronizzazioneCartella, EIO);
        ASSERT_TRUE(passo.Aggiungi(verbale, riga).ok());
        passo.Scrivi(stato, riga);
        const PassoAtomico::Esito e = passo.Registra();
        a.guasti.Spegni();
        EXPECT_TRUE(e.preso);
        EXPECT_TRUE(e.esito.ok());
        EXPECT_NE(e.esito.avviso, 0);
        EXPECT_FALSE(PassoInSospeso(cartella));
    }
    EXPECT_EQ(LeggiTuttoIlFile(verbale), QByteArray("uno\r\ndue\r\n"));
    EXPECT_EQ(LeggiTuttoIlFile(stato), QByteArray("due\r\n"));
}

// A save the user is told about at once is one step: a condominium from its save window or
// the command line (owners, address), a prepared meeting's "Registra" (agenda, data, last
// place). Every one of its writes failed at each stage says "not saved" and leaves the files
// as they were, at once and after the next start (no journal rolled forward); a failed folder
// sync after a rename says "saved", with a warning, and the step is whole.
TEST(Avvio, SalvataggioRegistratoONo) {
    using F = ProvaGuasti::Fase;
    // A save under test: its files relative to the scratch folder, the change made in memory, and
    // the call that saves it and says whether it was registered.
    struct Salvataggio {
        const char* nome;
        QStringList file;                      // the files of the step, in order
        std::function<void(Globali&)> prepara; // the new contents, in memory
        std::function<bool(Globali&)> registra;
    };
    const std::vector<Salvataggio> salvataggi = {
        {"condominio",
         {QStringLiteral("Dati/Proprietari/Aurora"), QStringLiteral("Dati/Condominii/Aurora")},
         [](Globali& g) {
             g.Proprietari.Svuota();
             g.RigheCondominio.Svuota();
             g.Proprietari.Aggiungi().Nome = QStringLiteral("ROSSI");
             g.RigheCondominio.Aggiungi().Testo = QStringLiteral("Via Nuova 1");
         },
         [](Globali& g) { return ScriviCondominio(g, g, g, QStringLiteral("Aurora")); }},
        {"assemblea",
         {QStringLiteral("Assemblee/odg"), QStringLiteral("Assemblee/DatiAssemblee/dati"),
          QStringLiteral("Assemblee/DatiAssemblee/UltimoLuogo.dat")},
         [](Globali& g) {
             g.VociODG.Svuota();
             VoceODG& v = g.VociODG.Aggiungi();
             v.Numero = QStringLiteral("1");
             v.Testo = QStringLiteral("Bilancio");
             v.Votazione = QStringLiteral("S");
             g.DatiAssemblea.LuogoPrimaConvocazione = QStringLiteral("Sala nuova");
         },
         [](Globali& g) {
             return RegistraODGEDatiAssemblea(g, g, g, g.CartellaAssemblee + QStringLiteral("/odg"),
                                              g.CartellaDatiAssemblee + QStringLiteral("/dati"));
         }},
    };
    // k runs over the journal (write 1) and each file: 3 values for the condominium and 4 for the
    // meeting. With four failing stages each, that makes 28 cases, each in a fresh environment.
    for (const Salvataggio& sv : salvataggi)
        for (int k = 1; k <= sv.file.size() + 1; ++k)
            for (F fase : {F::Creazione, F::Scrittura, F::Rinomina, F::SincronizzazioneCartella}) {
                SCOPED_TRACE(testing::Message()
                             << sv.nome << ", write " << k << ", stage " << int(fase));
                AmbienteProva a;
                PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
                QMap<QString, QByteArray> vecchi;
                for (const QString& f : sv.file) {
                    vecchi[f] = "vecchio " + f.toUtf8();
                    ScriviTuttoIlFile(a.Percorso(f), vecchi[f]);
                }
                sv.prepara(a.g);
                a.guasti.AvviaConteggio();
                // Write 1 is the journal; then the files it carries.
                a.guasti.FallisciAllaScrittura(k, fase, ENOSPC);
                a.messaggi.Rispondi(RispostaMsg::Ok);
                const bool registrato = sv.registra(a.g);
                // The path of write k, read before Spegni; the message must name it.
                const QString fallito = a.guasti.PercorsiScritti().value(k - 1);
                a.guasti.Spegni();
                ASSERT_EQ(a.messaggi.mostrati.size(), 1u);
                EXPECT_TRUE(a.messaggi.mostrati[0].testo.contains(
                    QStringLiteral("File=") + QDir::toNativeSeparators(fallito)))
                    << qPrintable(a.messaggi.mostrati[0].testo);
                EXPECT_TRUE(a.messaggi.mostrati[0].testo.contains(QStringLiteral("Disco pieno")));
                // Only a folder-sync failure, which comes after the rename, leaves the step taken,
                // with every file new; at the other stages every file stays old.
                const bool preso = fase == F::SincronizzazioneCartella;
                EXPECT_EQ(registrato, preso);
                // Checked now and again after each of two restarts, so a start neither finishes a
                // failed step nor shows another message.
                for (int avvio = 0; avvio < 2; ++avvio) {
                    EXPECT_TRUE(CartellaSenzaFile(a.g.CartellaDati)); // no journal left
                    for (const QString& f : sv.file)
                        EXPECT_EQ(LeggiTuttoIlFile(a.Percorso(f)) == vecchi[f], !preso)
                            << qPrintable(f);
                    PreparaAvvio(a.g, a.g, QLocale(QLocale::Italian));
                }
                EXPECT_EQ(a.messaggi.mostrati.size(), 1u);
            }
}

namespace {

// The children of the tests above, in this program started again (see AvviaFiglio).
int Figlio(const QStringList& a) {
    // The mode is the first argument; an unknown mode ends with 2.
    const QString& cosa = a.value(0);
    if (cosa == QStringLiteral("blocco")) {
        // Holds the lock of folder a[1] (on a full disk when a[2] is "1") until killed; says
        // whether it got it in the file a[3], written past the store's faults.
        ProvaGuasti guasti;
        if (a.value(2) == QStringLiteral("1")) guasti.Imposta(ProvaGuasti::Fase::Creazione, ENOSPC);
        // For "1" the disk refuses file creation with ENOSPC. The handle lives through the sleep
        // loop, up to 600 s, so only a kill gives the lock back.
        const auto blocco = BloccaCartellaDati(a.value(1), nullptr, Disco(&guasti));
        // Whole or not there: written aside, then renamed.
        ScriviTuttoIlFile(a.value(3) + QStringLiteral(".tmp"), blocco ? "S" : "N");
        QFile::rename(a.value(3) + QStringLiteral(".tmp"), a.value(3));
        for (int i = 0; i < 60000; ++i)
            QThread::msleep(10);
        return 0;
    }
    if (cosa == QStringLiteral("scrivi")) {
        // Writes a[1] again and again, the old and the new contents in turn; a[2] once begun.
        const QByteArray vecchio(2 << 20, 'V'), nuovo(3 << 20, 'N');
        // Even passes write the 3 MiB new content, odd passes the 2 MiB old one. The marker
        // follows the first write, so a kill after it always finds a whole file in place.
        for (int i = 0; i < 100000; ++i) {
            Disco().ScriviFileSicuro(a.value(1), i % 2 ? vecchio : nuovo);
            if (i == 0) ScriviTuttoIlFile(a.value(2), "via");
        }
        return 0;
    }
    if (cosa == QStringLiteral("interrompi")) {
        ProvaGuasti guasti;
        guasti.AvviaConteggio();
        // Stops the process halfway through the data of its first write; reaching the return 1
        // below means that stop did not happen.
        guasti.TerminaAllaScrittura(1, ProvaGuasti::Istante::AMetaDeiDati, 0);
        Disco(&guasti).ScriviFileSicuro(a.value(1), QByteArray(1 << 16, 'N'));
        return 1;
    }
    if (cosa == QStringLiteral("condominio")) {
        // The program folder a[1]; stopped once the step's journal is written (a[2] "1") or
        // before it is.
        MessaggiScriptati messaggi;
        OrologioFisso orologio;
        ProvaGuasti guasti;
        // The globals are built on this fault plan, so the planned stop falls inside
        // ScriviCondominio.
        Globali g{messaggi, orologio, &guasti};
        g.ImpostaPercorsi(a.value(1));
        g.Proprietari.Aggiungi().Nome = QStringLiteral("ROSSI");
        g.RigheCondominio.Aggiungi().Testo = QStringLiteral("Via Nuova 1");
        guasti.AvviaConteggio();
        // Write 1 is the journal; 2 and 3 the files it carries.
        if (a.value(2) == QStringLiteral("1"))
            guasti.TerminaAllaScrittura(2, ProvaGuasti::Istante::DopoLaRinomina, 0);
        else
            guasti.TerminaAllaScrittura(1, ProvaGuasti::Istante::PrimaDellaRinomina, 0);
        ScriviCondominio(g, g, g, QStringLiteral("Aurora"));
        return 1;
    }
    return 2;
}

} // namespace

// QCoreApplication is created first. When ArgomentiDelFiglio finds child arguments, this run plays
// a child and returns Figlio's code without running any test.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (const std::optional<QStringList> figlio = ArgomentiDelFiglio()) return Figlio(*figlio);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
