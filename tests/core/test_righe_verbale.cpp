#include "RigheVerbale.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
QStringList Righe(const QString& t) {
    return t.split(QStringLiteral("\r\n"));
}
} // namespace

TEST(FormattaRighe, TestoCortoInvariatoMenoUnoSpazioIniziale) {
    EXPECT_EQ(FormattaRighe(QStringLiteral(" Breve frase.")), QStringLiteral("Breve frase."));
    EXPECT_EQ(FormattaRighe(QStringLiteral("  due spazi")), QStringLiteral(" due spazi"));
    const QString settantacinque(75, QLatin1Char('a'));
    EXPECT_EQ(FormattaRighe(settantacinque), settantacinque);
}

TEST(FormattaRighe, CentoCaratteriDueRighe) {
    QString testo;
    while (testo.size() < 100)
        testo += QStringLiteral("parola ");
    testo = testo.left(100);
    const QStringList r = Righe(FormattaRighe(testo));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].size(), 75);
    // Broken after the last blank within the first 75 characters (position 70).
    EXPECT_EQ(QString(r[0]).simplified(),
              QStringList(QStringList(10, QStringLiteral("parola"))).join(QLatin1Char(' ')));
    EXPECT_EQ(r[1], testo.mid(70));
}

TEST(FormattaRighe, SenzaSeparatoriTaglioA75) {
    const QString testo = QString(80, QLatin1Char('x')) + QStringLiteral(" fine");
    const QStringList r = Righe(FormattaRighe(testo));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QString(75, QLatin1Char('x')));
    EXPECT_EQ(r[1], QStringLiteral("xxxxx fine"));
}

TEST(FormattaRighe, FraseLungaVera) {
    const QString testo = QStringLiteral(
        "L'assemblea, dopo ampia discussione, con il voto favorevole dei condomini presenti "
        "o rappresentati, pari a 650,1234 millesimi, approva il bilancio consuntivo "
        "dell'esercizio 2025/2026 e il relativo riparto delle spese; approva altresi' il "
        "preventivo per l'esercizio successivo.");
    const QStringList r = Righe(FormattaRighe(testo));
    ASSERT_GE(r.size(), 4);
    for (int i = 0; i < r.size() - 1; ++i) {
        EXPECT_LE(r[i].size(), 75) << i;
        EXPECT_FALSE(r[i].startsWith(QLatin1Char(' '))) << i;
    }
    // Nothing but blanks is added or lost.
    QString unite = r.join(QLatin1Char(' '));
    unite.remove(QLatin1Char(' '));
    QString atteso = testo;
    atteso.remove(QLatin1Char(' '));
    EXPECT_EQ(unite, atteso);
}

TEST(Giustifica, CasiLimite) {
    // Without separators the line comes back trimmed and not widened.
    EXPECT_EQ(Giustifica(QStringLiteral("  abc  "), 75), QStringLiteral("abc"));
    // 75 characters after trimming: returned unchanged, untrimmed.
    const QString piena = QStringLiteral(" ") + QString(75, QLatin1Char('a')) + QStringLiteral(" ");
    EXPECT_EQ(Giustifica(piena, 75), piena);
    // Each pass doubles the gaps; the leftmost get the extra blanks.
    EXPECT_EQ(Giustifica(QStringLiteral("a b c"), 7), QStringLiteral("a  b  c"));
    EXPECT_EQ(Giustifica(QStringLiteral("a b c"), 8), QStringLiteral("a   b  c"));
    EXPECT_EQ(Giustifica(QStringLiteral("a b c"), 9), QStringLiteral("a    b  c"));
    EXPECT_EQ(Giustifica(QStringLiteral("a b c"), 11), QStringLiteral("a    b    c"));
    // A comma directly followed by a letter receives a blank.
    EXPECT_EQ(Giustifica(QStringLiteral("a,b"), 4), QStringLiteral("a, b"));
    // A separator at the end eats quota: the line stays short.
    EXPECT_EQ(Giustifica(QStringLiteral("ab."), 5), QStringLiteral("ab. "));
    EXPECT_EQ(Giustifica(QStringLiteral("a b."), 7), QStringLiteral("a   b."));
}
