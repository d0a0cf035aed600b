// The RTF reader against real-looking and hostile files, and the writer against the reader.
#include "RtfDocumento.h"
#include "RtfLettore.h"
#include "Testo1252.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Expected texts in the tables contain accents, curly quotes and symbols, so they are kept as
// UTF-8 literals and decoded here before being compared with the reader's QString.
QString Lf(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One reading case: a label for the failure trace, the raw RTF bytes, and the exact plain text the
// reader must give back.
struct CasoLettura {
    const char* nome;
    const char* rtf;
    const char* testo; // UTF-8
};

const CasoLettura kCasi[] = {
    {"paragrafi e righe", R"({\rtf1\ansi uno\par due\line tre\par})", "uno\r\ndue\r\ntre\r\n"},
    {"spazio dopo la parola di controllo", R"({\rtf1 \b  due spazi\b0   tre})", " due spazi  tre"},
    {"a capo del sorgente ignorati", "{\\rtf1 riga\r\nunita\nancora}", "rigaunitaancora"},
    {"barra e a capo valgono par", "{\\rtf1 a\\\nb}", "a\r\nb"},
    {"tab", R"({\rtf1 a\tab b})", "a\tb"},
    {"esadecimali 1252", R"({\rtf1\ansi\ansicpg1252 citt\'e0 \'80 \'93x\'94})", "città € “x”"},
    {"unicode con un carattere di riserva", R"({\rtf1\uc1 \u8364?uro \u20320?})", "€uro 你"},
    {"unicode negativo", R"({\rtf1 \u-3913?})", "\xEF\x82\xB7"},
    {"uc2 salta due, anche un esadecimale", R"({\rtf1\uc2 \u937\'4f\'4d!})", "Ω!"},
    {"uc0 non salta", R"({\rtf1\uc0 \u937 Z})", "ΩZ"},
    {"uc vale nel gruppo", R"({\rtf1\uc1 {\uc3 \u937 abc}\u937 ab})", "ΩΩb"},
    {"coppia surrogata", R"({\rtf1\uc1 \u-10179?\u-8704?})", "\xF0\x9F\x98\x80"},
    {"surrogato isolato", R"({\rtf1\uc1 \u-10179?x})", "\xEF\xBF\xBDx"},
    {"simboli", R"({\rtf1 a\\b\{c\}d\~e\-f\_g})",
     "a\\b{c}d\xC2\xA0"
     "ef-g"},
    {"parole tipografiche",
     R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote  \emdash  \endash  \bullet })",
     "‘a’ “b” — – •"},
    {"destinazioni saltate",
     R"({\rtf1\ansi{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red255\green0\blue0;}{\stylesheet{\s0 Normal;}})"
     R"({\info{\title Titolo}{\author Io}}{\*\generator Writer;}{\header intestazione}testo})",
     "testo"},
    {"immagine esadecimale", R"({\rtf1 a{\pict\wmetafile8 0123456789abcdef}b})", "ab"},
    {"campo: risultato sì, istruzione no",
     R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt collegamento}}})", "collegamento"},
    {"destinazione ignota con asterisco", R"({\rtf1 a{\*\qualcosa {annidato} testo}b})", "ab"},
    {"testo nascosto", R"({\rtf1 vis{\v nascosto}ibile})", "visibile"},
    {"numerazione per chi non conosce gli elenchi", R"({\rtf1 {\listtext 1.\tab}voce\par})",
     "1.\tvoce\r\n"},
    {"bin salta anche le graffe", "{\\rtf1 a\\bin4 }{\\}b}", "ab"},
    {"tabella", R"({\rtf1 \trowd a\cell b\cell\row c})", "a\tb\t\r\nc"},
    {"page solo a riga non vuota", R"({\rtf1 a\page b\par\page c})", "a\r\nb\r\nc"},
    {"dopo il gruppo esterno nulla", R"({\rtf1 dentro}fuori{})", "dentro"},
    {"BOM e spazi prima", "\xEF\xBB\xBF  {\\rtf1 x}", "x"},
};

// Every case must parse with ok set and match exactly. In the negative cases, the parameter is
// read as a 16-bit value: -3913 + 65536 = 0xF0B7. The pair -10179 and -8704 becomes 0xD83D and
// 0xDE00, which join into one code point; a high surrogate with no partner becomes U+FFFD.
TEST(RtfLettore, TestoDeiCasi) {
    for (const CasoLettura& c : kCasi) {
        SCOPED_TRACE(c.nome);
        const TestoRtf t = TestoDaRtf(QByteArray(c.rtf));
        ASSERT_TRUE(t.ok) << qPrintable(t.errore);
        EXPECT_EQ(t.testo, Lf(c.testo));
    }
}

// Inputs that fail the header check, including an empty input, a cut "{\rt", a wrong word "\rtx1",
// and an RTF header that does not come first. Each gives ok false, the fixed message and no text.
TEST(RtfLettore, FileCheNonSonoRtf) {
    for (const char* s : {"", "ciao", "{\\rt", "{\\rtx1 x}", "<html>{\\rtf1</html>"}) {
        SCOPED_TRACE(s);
        const TestoRtf t = TestoDaRtf(QByteArray(s));
        EXPECT_FALSE(t.ok);
        EXPECT_EQ(t.errore, QStringLiteral("Il file non è in formato RTF."));
        EXPECT_TRUE(t.testo.isEmpty());
    }
}

// A file cut off before its outer group closes is still accepted (ok), but completo is false and
// the text read up to the cut is kept.
TEST(RtfLettore, FileTroncatoDaQuelloCheHa) {
    const TestoRtf t = TestoDaRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard uno\\par du");
    ASSERT_TRUE(t.ok);
    EXPECT_FALSE(t.completo);
    EXPECT_EQ(t.testo, QStringLiteral("uno\r\ndu"));
    // Cut inside an escape or a control word; a malformed escape gives nothing.
    for (const char* s :
         {"{\\rtf1 a\\'e", "{\\rtf1 a\\'", "{\\rtf1 a\\", "{\\rtf1 a\\u", "{\\rtf1 a\\bin99"}) {
        SCOPED_TRACE(s);
        const TestoRtf u = TestoDaRtf(QByteArray(s));
        ASSERT_TRUE(u.ok);
        // Only the "a" before the incomplete escape or control word survives in each case.
        EXPECT_EQ(u.testo, QStringLiteral("a"));
    }
    // Once the outer group closes, the file counts as complete.
    EXPECT_TRUE(TestoDaRtf("{\\rtf1 a}").completo);
}

// Inputs large enough to exhaust the reader's limits are refused outright. The error text starts
// with the common prefix and names the limit that was hit.
TEST(RtfLettore, InputOstiliRifiutatiConChiarezza) {
    struct Caso {
        const char* nome;
        QByteArray rtf;
        const char* parola; // in the error text
    };
    // A 100000-level nesting, a control word of 1 MiB of letters, and a numeric parameter of
    // 100000 digits.
    const Caso casi[] = {
        {"annidamento profondo", "{\\rtf1 " + QByteArray(100000, '{') + "x", "annidati"},
        {"parola senza fine", "{\\rtf1 \\" + QByteArray(1 << 20, 'a') + " x}",
         "parola di controllo"},
        {"parametro senza fine", "{\\rtf1 \\fs" + QByteArray(100000, '9') + " x}", "parametro"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const TestoRtf t = TestoDaRtf(c.rtf);
        EXPECT_FALSE(t.ok);
        EXPECT_TRUE(t.errore.startsWith(QStringLiteral("Il file RTF non è valido: ")))
            << qPrintable(t.errore);
        EXPECT_TRUE(t.errore.contains(QLatin1String(c.parola))) << qPrintable(t.errore);
    }
    // Just under the limit is fine.
    const int livelli = LimitiRtf::ProfonditaMassima - 1;
    const TestoRtf t =
        TestoDaRtf("{\\rtf1 " + QByteArray(livelli - 1, '{') + "x" + QByteArray(livelli, '}'));
    ASSERT_TRUE(t.ok) << qPrintable(t.errore);
    EXPECT_EQ(t.testo, QStringLiteral("x"));
}

// These inputs are not refused, but the text they yield stays small and predictable.
TEST(RtfLettore, InputOstiliConRisultatoLimitato) {
    // A \bin count far beyond the file, graffe in eccesso, a \uc that swallows everything.
    EXPECT_EQ(TestoDaRtf("{\\rtf1 a\\bin9999999999 xyz}").testo, QStringLiteral("a"));
    // A negative \bin skips nothing, so "b" after the delimiter space is still read.
    EXPECT_EQ(TestoDaRtf("{\\rtf1 a\\bin-5 b}").testo, QStringLiteral("ab"));
    // Anything after the outer group's closing brace is ignored, including the extra braces.
    EXPECT_EQ(TestoDaRtf("{\\rtf1 a}}}}}}b").testo, QStringLiteral("a"));
    EXPECT_EQ(TestoDaRtf("{\\rtf1\\uc9999999 \\u65 abcdef}").testo, QStringLiteral("A"));
    EXPECT_EQ(TestoDaRtf("{\\rtf1 \\u99999999?x}").testo,
              QString(QChar::ReplacementCharacter) + "x");
    // With 4 MiB of closing braces, the first one ends the document and the rest are never read,
    // so the text is empty.
    const QByteArray molti = "{\\rtf1 " + QByteArray(4 << 20, '}');
    EXPECT_TRUE(TestoDaRtf(molti).testo.isEmpty());
}

// The same entry point as the fuzz target, on the corpus of nasty files and on noise.
TEST(RtfLettore, CorpusEDisturbo) {
    // The corpus directory comes from the build's ZELMORA_DATI_TEST path. The non-empty check
    // stops a missing corpus from passing silently.
    const QDir corpus(QStringLiteral(ZELMORA_DATI_TEST "/minutes/rtf_corpus"));
    const QStringList file = corpus.entryList(QDir::Files);
    ASSERT_FALSE(file.isEmpty());
    for (const QString& nome : file) {
        SCOPED_TRACE(qPrintable(nome));
        QFile f(corpus.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray dati = f.readAll();
        const TestoRtf t = TestoDaRtf(dati);
        // Whatever a file contains, the decoded text may not exceed twice its byte count. Each
        // file must also either succeed or explain its failure.
        EXPECT_LE(t.testo.size(), 2 * dati.size());
        EXPECT_TRUE(t.ok || !t.errore.isEmpty());
    }
    // A fixed seed makes the 3000 noise files the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator caso(20261213);
    const char alfabeto[] = "{}\\'*abcuf0123456789- \r\n;\x80\xff";
    for (int k = 0; k < 3000; ++k) {
        QByteArray dati = "{\\rtf1 ";
        // Between 0 and 399 random bytes are appended after a valid header.
        const int n = static_cast<int>(caso.bounded(400));
        for (int i = 0; i < n; ++i)
            dati += alfabeto[caso.bounded(int(sizeof alfabeto) - 1)];
        const TestoRtf t = TestoDaRtf(dati);
        ASSERT_LE(t.testo.size(), 2 * dati.size());
    }
}

// --- Writer ---

QTextDocument* Documento(const QString& testo) {
    // The caller owns the returned document; the tests wrap it in unique_ptr.
    auto* d = new QTextDocument;
    // The default font is what the writer puts in its font table, which IntestazioneECaratteri
    // checks.
    d->setDefaultFont(QFont(QStringLiteral("Liberation Mono"), 10));
    d->setPlainText(testo);
    return d;
}

TEST(RtfScrittore, IlLettoreRendeIlTestoEsatto) {
    // Multiple blanks, accents, what 1252 holds and what it does not, the characters
    // RTF reserves, tabs, empty lines and the final line break.
    const QString verbale = Lf("  VERBALE DI ASSEMBLEA   ORDINARIA\n\n"
                               "1) Approvazione   del  rendiconto {2025} \\ spese: 1.250,00 €\n"
                               "\tcittà, perché, più; “virgolette” — trattino\n"
                               "Ωmega e 你好 e \xF0\x9F\x98\x80 fuori dal code page\n"
                               "\n");
    std::unique_ptr<QTextDocument> d(Documento(verbale));
    // The round trip checks that the writer's output read back by the reader gives the same
    // characters.
    const QByteArray rtf = ScriviRtf(*d);
    // Every byte must be below 0x80, so characters outside ASCII, including those in 1252 and
    // those beyond it, must be written as escapes.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "solo ASCII";
    const TestoRtf t = TestoDaRtf(rtf);
    // A complete, well-formed file is required, not just readable text.
    ASSERT_TRUE(t.ok && t.completo);
    QString atteso = verbale;
    // The reader ends every paragraph with CR LF, so the expected text gets the same line breaks.
    atteso.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    EXPECT_EQ(t.testo, atteso);
}

TEST(RtfScrittore, IntestazioneECaratteri) {
    std::unique_ptr<QTextDocument> d(Documento(QStringLiteral("x")));
    ImpaginazioneRtf imp;
    // A4 is 11906 twips wide. A line width of 10830 leaves (11906 - 10830) / 2 = 538 twips for
    // each margin, which the \margl538\margr538 check below expects.
    imp.larghezzaRigaTwips = 10830;
    const QByteArray rtf = ScriviRtf(*d, imp);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
    EXPECT_TRUE(rtf.contains(
        "{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 Liberation Mono{\\*\\falt Courier New};}}"))
        << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\paperw11906\\paperh16838\\margl538\\margr538")) << rtf.constData();
    EXPECT_TRUE(rtf.endsWith("}"));
}

TEST(RtfScrittore, FormatiAndataERitorno) {
    QTextDocument d;
    d.setDefaultFont(QFont(QStringLiteral("Liberation Mono"), 10));
    QTextCursor c(&d);
    QTextBlockFormat centrato;
    centrato.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centrato);
    QTextCharFormat g;
    g.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("TITOLO"), g);
    QTextBlockFormat rientrato;
    rientrato.setAlignment(Qt::AlignRight);
    rientrato.setLeftMargin(56.7); // 850.5 twips at 15 twips per unit
    c.insertBlock(rientrato);
    QTextCharFormat normale;
    normale.setFontWeight(QFont::Normal);
    c.insertText(QStringLiteral("testo "), normale);
    QTextCharFormat ci;
    ci.setFontItalic(true);
    ci.setFontUnderline(true);
    ci.setFontFamilies({QStringLiteral("Liberation Serif")});
    ci.setFontPointSize(14);
    c.insertText(QStringLiteral("corsivo"), ci);

    const QByteArray rtf = ScriviRtf(d);
    QTextDocument letto;
    QString errore;
    // CaricaRtf fills the empty document from the bytes; on failure it writes the reason to
    // errore.
    ASSERT_TRUE(CaricaRtf(letto, rtf, {}, &errore)) << qPrintable(errore);
    ASSERT_EQ(letto.blockCount(), 2);

    const QTextBlock b1 = letto.begin();
    EXPECT_EQ(b1.text(), QStringLiteral("TITOLO"));
    // Only the horizontal bits of the alignment are compared, since the vertical part is not part
    // of this round trip.
    EXPECT_EQ(b1.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(b1.begin().fragment().charFormat().fontWeight(), QFont::Bold);

    const QTextBlock b2 = b1.next();
    EXPECT_EQ(b2.text(), QStringLiteral("testo corsivo"));
    EXPECT_EQ(b2.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_NEAR(b2.blockFormat().leftMargin(), 56.7, 0.1);
    auto it = b2.begin();
    const QTextCharFormat f1 = it.fragment().charFormat();
    EXPECT_EQ(f1.fontWeight(), QFont::Normal);
    EXPECT_FALSE(f1.fontItalic());
    // The family is resolved against the source's default font, so the plain fragment must come
    // back as the document default. The size must come back as 10 points.
    EXPECT_EQ(FamigliaDelFormato(f1, d.defaultFont()), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(f1.fontPointSize(), 10);
    ++it;
    const QTextCharFormat f2 = it.fragment().charFormat();
    EXPECT_EQ(it.fragment().text(), QStringLiteral("corsivo"));
    EXPECT_TRUE(f2.fontItalic());
    EXPECT_TRUE(f2.fontUnderline());
    EXPECT_EQ(FamigliaDelFormato(f2, d.defaultFont()), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(f2.fontPointSize(), 14);
}

// A refused load reports an error and leaves the target document's existing text as it was.
TEST(RtfScrittore, CaricaRtfRifiutatoLasciaIlDocumento) {
    std::unique_ptr<QTextDocument> d(Documento(QStringLiteral("resta")));
    QString errore;
    EXPECT_FALSE(CaricaRtf(*d, "non rtf", {}, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(d->toPlainText(), QStringLiteral("resta"));
}

} // namespace

// QGuiApplication is created before any test, since QFont and QTextDocument need a GUI application
// object.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
