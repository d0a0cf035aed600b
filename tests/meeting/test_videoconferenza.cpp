// Meetings held by videoconference or mixed: the file of the mode, the connections of the
// attendees and their drops, and the sentences they add to the minutes.
#include "AccessoFile.h"
#include "AssembleaInCorso.h"
#include "CartellaDiProva.h"
#include "RecordDiProva.h"
#include "Supporto.h"
#include "TestiVideoconferenza.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// Builds the mixed setting from a videoconference link and a consent date; tests that need another
// mode start from it and overwrite single fields.
ModalitaAssemblea Mista() {
    return ModalitaMista(QStringLiteral("https://meet.jit.si/Esempio"),
                         QStringLiteral("15-11-2026"));
}

// Both settings must read back equal to what was written, and each file must end with CRLF. The
// second one is wholly by videoconference, has no consent date, has the regulation flag set and
// has a non-ASCII platform name.
TEST(ModalitaAssemblea, FileLettoComeScritto) {
    ModalitaAssemblea regolamento = Mista();
    regolamento.modalita = Modalita::Videoconferenza;
    regolamento.dataConsenso.clear();
    regolamento.previstoDalRegolamento = true;
    // The guillemets and the accented letter give the encoding check below bytes outside ASCII to
    // look for.
    regolamento.piattaforma = QStringLiteral("Sala virtuale «Più»");
    for (const ModalitaAssemblea& m : {Mista(), regolamento}) {
        const QByteArray b = BytesModalita(m);
        EXPECT_EQ(ModalitaDaBytes(b), m);
        EXPECT_TRUE(b.endsWith("\r\n"));
    }
    // Windows-1252, as every file of the program.
    EXPECT_TRUE(BytesModalita(regolamento).contains("\xABPi\xF9\xBB"));
    // A line break typed into a value does not start another key.
    ModalitaAssemblea aCapo = Mista();
    // The value holds a newline followed by text shaped like a mode key; reading it back must
    // still give Mista, so the writer cannot let that break become a line of its own.
    aCapo.collegamento = QStringLiteral("Entrare dal sito\nModalita: in presenza");
    EXPECT_EQ(ModalitaDaBytes(BytesModalita(aCapo)).modalita, Modalita::Mista);
}

// Every unreadable file falls back to in person: no bytes, binary junk, a mode value the reader
// does not know, and a platform with no mode key.
TEST(ModalitaAssemblea, FileGuastoEInPresenza) {
    const char* const guasti[] = {"", "garbage\x01\x02", "Modalita: a distanza\r\n",
                                  "Piattaforma: Zoom\r\n"};
    // The streamed string names the failing input in the test output.
    for (const char* g : guasti)
        EXPECT_TRUE(ModalitaDaBytes(QByteArray(g)).InPresenza()) << g;
    // Keys in any order, missing ones blank.
    const ModalitaAssemblea m =
        ModalitaDaBytes("Piattaforma: Zoom\nModalita: in videoconferenza\n");
    // Bare LF line ends are read as well as CRLF.
    EXPECT_EQ(m.modalita, Modalita::Videoconferenza);
    EXPECT_EQ(m.piattaforma, QStringLiteral("Zoom"));
    EXPECT_TRUE(m.dataConsenso.isEmpty());
}

// A meeting in a temporary folder with four owners, numbered 1 to 4 in the order of nomi, whose
// millesimi add up to 1000 (300 + 250 + 200 + 250). It is started in the mode the test gives.
struct Riunione {
    explicit Riunione(const ModalitaAssemblea& m) {
        // Scripted messages accept whatever the meeting asks, so no step stops on a question.
        messaggi.accettaTutti = true;
        // The working file sits in the temporary folder, so the mode and connection files land
        // there, where the folder listing and Riletta look for them.
        file = FileDiLavoroIn(cartella.path());
        a.ImpostaFile(file);
        a.ImpostaSvolgimento(m);
        Elenco<Proprietario> p;
        const char* const nomi[] = {"Rossi Mario", "Bianchi Anna", "Verdi Gino", "Neri Lia"};
        // Millesimi are text with a comma as decimal separator, matching the "," passed to
        // AssembleaInCorso.
        const char* const mill[] = {"300,0000", "250,0000", "200,0000", "250,0000"};
        for (int i = 0; i < 4; ++i) {
            Proprietario& r = p.Aggiungi();
            r.Nome = QString::fromLatin1(nomi[i]);
            r.Millesimi = QString::fromLatin1(mill[i]);
        }
        StatoAssemblea s;
        s.PercorsoODG = QStringLiteral("odg");
        EXPECT_TRUE(a.Inizia(p, s));
    }
    // Reloads a second meeting from the same file through the same disk and returns DifferenzaDa
    // against the live one. An empty string means disk and memory agree, and "non riletta" means
    // the reload failed.
    QString Riletta() {
        AssembleaInCorso r(messaggi, disco, QStringLiteral(","));
        r.ImpostaFile(file);
        if (!r.Ricarica()) return QStringLiteral("non riletta");
        return r.DifferenzaDa(a);
    }
    // Declaration order is construction order: the folder, messages, fault switch and disk must
    // all exist before the meeting, which is built from messaggi and disco.
    QTemporaryDir cartella{ModelloCartellaVeloce(QStringLiteral("zelmora-video"))};
    MessaggiScriptati messaggi;
    ProvaGuasti guasti;
    // The disk writes through guasti, so a fault set there makes the meeting's writes fail.
    Disco disco{&guasti};
    FileDiLavoro file;
    AssembleaInCorso a{messaggi, disco, QStringLiteral(",")};
};

// The default ({}) mode is in person: connection calls are refused, everyone reads InSala, owner 2
// stays not called, neither file is written, and all three videoconference sentences are empty.
TEST(Collegamenti, InPresenzaNessunFileENessunCollegato) {
    Riunione r({});
    r.a.Arriva(1);
    EXPECT_FALSE(r.a.ImpostaCollegamento(2, true));
    EXPECT_FALSE(r.a.Scollega(1, QStringLiteral("21:40")));
    EXPECT_EQ(r.a.CollegamentoDi(1), Collegamento::InSala);
    EXPECT_EQ(r.a.Presente(2).Presenza, NonChiamato);
    const QStringList sette = QDir(r.cartella.path()).entryList(QDir::Files);
    EXPECT_FALSE(sette.contains(QStringLiteral("Modalita.txt")));
    EXPECT_FALSE(sette.contains(QStringLiteral("Collegamenti.txt")));
    EXPECT_TRUE(TestoModalitaApertura({}).isEmpty());
    EXPECT_TRUE(TestoCollegatiApertura(r.a).isEmpty());
    EXPECT_TRUE(TestoInvioVerbale({}).isEmpty());
}

TEST(Collegamenti, ArrivoSecondoLaModalita) {
    // Wholly by videoconference one who comes in is connected; in a mixed meeting, in the room.
    ModalitaAssemblea video = Mista();
    video.modalita = Modalita::Videoconferenza;
    Riunione v(video), m(Mista());
    for (Riunione* r : {&v, &m}) {
        r->a.Arriva(1);
        // The proxy makes its holder, Verdi Gino (3), present, and he gets the same connection
        // state as a plain arrival in each mode.
        r->a.DaiDelega(2, {QStringLiteral("Verdi Gino"), 3}); // the holder made present
    }
    EXPECT_EQ(v.a.CollegamentoDi(1), Collegamento::Collegato);
    EXPECT_EQ(v.a.CollegamentoDi(3), Collegamento::Collegato);
    EXPECT_EQ(m.a.CollegamentoDi(1), Collegamento::InSala);
    EXPECT_EQ(m.a.CollegamentoDi(3), Collegamento::InSala);
    // The column: one not yet called comes in connected; one represented cannot be.
    EXPECT_TRUE(m.a.ImpostaCollegamento(4, true));
    EXPECT_EQ(m.a.Presente(4).Presenza, PresenteDiPersona);
    EXPECT_FALSE(m.a.ImpostaCollegamento(2, true));
    // Leaving, or giving a proxy, ends a connection.
    EXPECT_TRUE(m.a.DaiDelega(4, {QStringLiteral("Rossi Mario"), 1}));
    EXPECT_EQ(m.a.CollegamentoDi(4), Collegamento::InSala);
    v.a.Esce(1);
    EXPECT_EQ(v.a.CollegamentoDi(1), Collegamento::InSala);
    // After these changes both meetings must still pass the rule check and reread equal from disk.
    for (Riunione* r : {&v, &m}) {
        EXPECT_EQ(r->a.ControllaRegole(), QString());
        EXPECT_EQ(r->Riletta(), QString());
    }
}

// Setup: 1 connected, 2 represented by 1, 3 in the room, everyone voting in favour, and notes
// already present.
TEST(Collegamenti, CadutaERitornoNelleNote) {
    Riunione r(Mista());
    AssembleaInCorso& a = r.a;
    a.ImpostaCollegamento(1, true);
    a.DaiDelega(2, {QStringLiteral("Rossi Mario"), 1});
    a.Arriva(3);
    a.VotaTutti(TipoVoto::Favorevole, false);
    a.ImpostaNote(QStringLiteral("Interviene il consigliere."), true);
    // The holder's connection drops: his vote goes, and the owner he represents leaves with him.
    ASSERT_TRUE(a.Scollega(1, QStringLiteral("21:40")));
    EXPECT_EQ(a.Presente(1).Presenza, Assente);
    EXPECT_TRUE(a.Presente(1).Voto.Vuoto());
    EXPECT_EQ(a.Presente(2).Presenza, Assente);
    EXPECT_TRUE(a.Deleghe().Vuoto());
    EXPECT_EQ(a.CollegamentoDi(1), Collegamento::Scollegato);
    // Present before the drop: 300 (Rossi) + 250 (Bianchi by proxy) + 200 (Verdi) = 750. Losing
    // Rossi and his proxy leaves 200,0000.
    EXPECT_EQ(a.Note(), QStringLiteral("Interviene il consigliere.\r\nAlle ore 21:40 si scollega "
                                       "Rossi Mario (avente delega di Bianchi Anna). I millesimi "
                                       "diventano: 200,0000"));
    EXPECT_EQ(a.NoteSalvate(), a.Note()); // on disk with the step
    // A second drop of the same owner is refused.
    EXPECT_FALSE(a.Scollega(1, QStringLiteral("21:41")));
    EXPECT_EQ(r.Riletta(), QString());
    // Back: he arrives, connected, without a vote; the proxy is not given back by itself.
    ASSERT_TRUE(a.Ricollega(1, QStringLiteral("21:52")));
    EXPECT_EQ(a.Presente(1).Presenza, PresenteDiPersona);
    EXPECT_EQ(a.CollegamentoDi(1), Collegamento::Collegato);
    EXPECT_TRUE(a.Presente(1).Voto.Vuoto());
    EXPECT_TRUE(a.Note().endsWith(QStringLiteral(
        "\r\nAlle ore 21:52 si ricollega Rossi Mario. I millesimi diventano: 500,0000")));
    EXPECT_EQ(a.ControllaRegole(), QString());
    EXPECT_EQ(r.Riletta(), QString());
    EXPECT_TRUE(QFileInfo::exists(r.cartella.filePath(QStringLiteral("Collegamenti.txt"))));
}

// The write fails with ENOSPC, so Scollega returns false. The connection, the presence and the
// notes in memory must also stay as they were, and disk and memory must still match.
TEST(Collegamenti, DiscoPienoLasciaTuttoComEra) {
    Riunione r(Mista());
    r.a.ImpostaCollegamento(1, true);
    r.a.ImpostaNote(QStringLiteral("Note."), true);
    r.guasti.Imposta(ProvaGuasti::Fase::Scrittura, ENOSPC);
    EXPECT_FALSE(r.a.Scollega(1, QStringLiteral("21:40")));
    // The fault is cleared before the checks so that Riletta's reread can write and read normally.
    r.guasti.Imposta(std::nullopt);
    EXPECT_EQ(r.a.CollegamentoDi(1), Collegamento::Collegato);
    EXPECT_EQ(r.a.Presente(1).Presenza, PresenteDiPersona);
    EXPECT_EQ(r.a.Note(), QStringLiteral("Note."));
    EXPECT_EQ(r.Riletta(), QString());
}

// The copy is taken with only 1 connected. Ripristina must also bring back the connection states
// changed afterwards, and Chiudi must save the restored state.
TEST(Collegamenti, AnnullaDelleVariazioniRendeICollegamenti) {
    Riunione r(Mista());
    r.a.ImpostaCollegamento(1, true);
    AssembleaInCorso::Passo passo(r.a);
    const auto copia = r.a.Copia();
    r.a.Esce(1);
    r.a.ImpostaCollegamento(3, true);
    r.a.Ripristina(copia);
    ASSERT_TRUE(passo.Chiudi());
    EXPECT_EQ(r.a.CollegamentoDi(1), Collegamento::Collegato);
    EXPECT_EQ(r.a.CollegamentoDi(3), Collegamento::InSala);
    EXPECT_EQ(r.Riletta(), QString());
}

// Of these lines only "1 collegato" survives. Owner 2 is not present, 99 is past the four owners,
// "x" has no state, and "boh" is not a known state.
TEST(Collegamenti, FileDeiCollegamentiGuasto) {
    // A damaged line, a connection for someone absent, a number out of range: none is kept.
    Riunione r(Mista());
    r.a.ImpostaCollegamento(1, true);
    ScriviTuttoIlFile(r.cartella.filePath(QStringLiteral("Collegamenti.txt")),
                      "1 collegato\r\n2 collegato\r\n99 scollegato\r\nx\r\n3 boh\r\n");
    AssembleaInCorso l(r.messaggi, r.disco, QStringLiteral(","));
    l.ImpostaFile(r.file);
    ASSERT_TRUE(l.Ricarica());
    EXPECT_EQ(l.CollegamentoDi(1), Collegamento::Collegato);
    EXPECT_EQ(l.CollegamentoDi(2), Collegamento::InSala);
    EXPECT_EQ(l.ControllaRegole(), QString());
}

TEST(TestiVideoconferenza, AperturaEChiusura) {
    Riunione r(Mista());
    // Empty while no one is connected.
    EXPECT_EQ(TestoCollegatiApertura(r.a), QString()); // nobody yet
    r.a.ImpostaCollegamento(1, true);
    EXPECT_EQ(TestoCollegatiApertura(r.a),
              QStringLiteral("Dei condomini intervenuti, n° 1 partecipa collegato in "
                             "videoconferenza (Rossi Mario), per millesimi 300,0000."));
    r.a.ImpostaCollegamento(3, true);
    r.a.Arriva(4);
    r.a.DaiDelega(2, {QStringLiteral("Neri Lia"), 4});
    // Rossi 300 + Verdi 200 = 500 connected, Neri Lia 250 in the room, Bianchi 250 by proxy. With
    // two connected the verbs turn plural.
    EXPECT_EQ(TestoCollegatiApertura(r.a),
              QStringLiteral("Dei condomini intervenuti, n° 2 partecipano collegati in "
                             "videoconferenza (Rossi Mario, Verdi Gino), per millesimi 500,0000; "
                             "n° 1 è presente in sala, per millesimi 250,0000; n° 1 è "
                             "rappresentato per delega, per millesimi 250,0000."));
    // The sentence names the platform for this link and adds the regulation clause because
    // previstoDalRegolamento is set.
    ModalitaAssemblea v = Mista();
    v.modalita = Modalita::Videoconferenza;
    v.previstoDalRegolamento = true;
    EXPECT_EQ(TestoModalitaApertura(v),
              QStringLiteral("L'assemblea si svolge in videoconferenza sulla piattaforma Jitsi "
                             "Meet, come previsto dal regolamento di condominio (art. 66, sesto "
                             "comma, disp. att. c.c.)."));
}

} // namespace
