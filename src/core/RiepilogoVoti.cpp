/*
 * Writes each voted item as a block of tab-separated lines and reads a file of such blocks back. A
 * block holds VOCE, MAGGIORANZA, one VOTO per vote, then FINE. The reader runs a small state
 * machine: VOCE opens a block, and the lines after it fill the block while it is open. FINE keeps
 * the block only if every line was well formed and its state is Votata or QuorumMancante.
 */
#include "RiepilogoVoti.h"

#include "Testo1252.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A tab or a line break in a name would break the line it stands on.
QByteArray Campo(const QString& testo) {
    QString t = testo;
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return ACp1252(t);
}

QByteArray Numero(int64_t n) {
    return QByteArray::number(static_cast<qlonglong>(n));
}

} // namespace

QByteArray BytesVotazione(const VotazioneVoce& v) {
    QByteArray d =
        "VOCE\t" + Campo(v.numero) + '\t' + Campo(v.testo) + '\t' + Numero(v.stato) + "\r\n";
    // Twelve cells in all; the reader treats a MAGGIORANZA line with any other count as damage.
    // The booleans go out as 0 or 1.
    d += "MAGGIORANZA\t" + Numero(v.maggioranza) + '\t' + Numero(v.testeFigura) + '\t' +
         Numero(v.testeBase) + '\t' + Numero(v.testeLimite) + '\t' + Numero(v.testeRaggiunta) +
         '\t' + Numero(v.valoreFigura) + '\t' + Numero(v.valoreBase) + '\t' +
         Numero(v.valoreLimite) + '\t' + Numero(v.valoreRaggiunta) + '\t' + Numero(v.suTutti) +
         '\t' + Numero(v.avvisoContrari) + "\r\n";
    for (const VotoRiepilogo& voto : v.voti)
        d += "VOTO\t" + Numero(voto.numero) + '\t' + QByteArray(1, voto.voto) + '\t' +
             Numero(voto.valore) + '\t' + Campo(voto.nome) + "\r\n";
    return d + "FINE\r\n";
}

QList<VotazioneVoce> VotazioniDaBytes(const QByteArray& dati) {
    QList<VotazioneVoce> voci;
    VotazioneVoce corrente;
    bool aperta = false, buona = false;
    for (QByteArray riga : dati.split('\n')) {
        if (riga.endsWith('\r')) riga.chop(1);
        const QList<QByteArray> c = riga.split('\t');
        const QByteArray tipo = c.value(0);
        bool ok = true;
        // Each numeric cell that fails to parse clears ok, which the branch then folds into buona.
        const auto n = [&](int k) {
            bool b = false;
            const qlonglong x = c.value(k).toLongLong(&b);
            ok = ok && b;
            return static_cast<int64_t>(x);
        };
        if (tipo == "VOCE" && c.size() == 4) {
            // A new VOCE drops any block still open without its FINE.
            corrente = {};
            corrente.numero = DaCp1252(c[1]);
            corrente.testo = DaCp1252(c[2]);
            corrente.stato = static_cast<int>(n(3));
            aperta = true;
            buona = ok && (corrente.stato == VotazioneVoce::Votata ||
                           corrente.stato == VotazioneVoce::QuorumMancante);
        } else if (aperta && tipo == "MAGGIORANZA" && c.size() == 12) {
            corrente.maggioranza = static_cast<int>(n(1));
            corrente.testeFigura = n(2);
            corrente.testeBase = n(3);
            corrente.testeLimite = n(4);
            corrente.testeRaggiunta = n(5) != 0;
            corrente.valoreFigura = n(6);
            corrente.valoreBase = n(7);
            corrente.valoreLimite = n(8);
            corrente.valoreRaggiunta = n(9) != 0;
            corrente.suTutti = n(10) != 0;
            corrente.avvisoContrari = n(11) != 0;
            buona = buona && ok;
        } else if (aperta && tipo == "VOTO" && c.size() == 5 && c[2].size() == 1 &&
                   QByteArray("SNA").contains(c[2][0])) {
            // Fields in the struct's order: number, name, value, vote letter.
            corrente.voti.append({static_cast<int>(n(1)), DaCp1252(c[4]), n(3), c[2][0]});
            buona = buona && ok;
        } else if (aperta && tipo == "FINE") {
            if (buona) voci.append(corrente);
            aperta = false;
        } else if (!riga.isEmpty()) {
            // A line of no block, or of the wrong shape: the block it stands in is lost.
            buona = false;
        }
    }
    return voci;
}

QString FileVotazioni(const QString& fileVerbaleTXT) {
    const QFileInfo f(fileVerbaleTXT);
    // completeBaseName drops only the last suffix: "C:/Verbali/Rossi.TXT" gives "C:/Verbali/Rossi
    // - Votazioni.txt".
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(" - Votazioni.txt"));
}
