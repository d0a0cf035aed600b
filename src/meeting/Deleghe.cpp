/*
 * Builds the question texts about proxies and resolves the name in the delegate choice box to a
 * candidate. The candidates are the attendees other than the one giving the proxy, numbered 1 to
 * n(), followed by the outside proxy holders with their own numbers. Names are compared after
 * PulisciStringa and without regard to case.
 */
#include "Deleghe.h"

#include "FunStrin.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

bool StessoNome(const QString& a, const QString& b) {
    return PulisciStringa(a).compare(PulisciStringa(b), Qt::CaseInsensitive) == 0;
}

} // namespace

QString TestoDeleghePresenti(const AssembleaInCorso& a, int i) {
    const QList<int> rappresentati = a.Rappresentati(i);
    // An empty string tells the caller there is nothing to ask.
    if (rappresentati.isEmpty()) return QString();
    QString testo =
        a.Presente(i).Nome.Pulito() + CRLF + QStringLiteral("HA LE DELEGHE DI:") + CRLF + CRLF;
    for (int j : rappresentati)
        testo += a.Presente(j).Nome.Pulito() + CRLF;
    return testo + CRLF + QStringLiteral("CONTINUO ?") + CRLF;
}

QString TestoAnnullaDelega(const QString& nome, const QString& delegato) {
    return QStringLiteral("ANNULLO LA DELEGA DI") + CRLF + CRLF + PulisciStringa(nome) + CRLF +
           QStringLiteral("A") + CRLF + CRLF + PulisciStringa(delegato) + QStringLiteral("?");
}

QList<CandidatoDelegato> CandidatiDelegato(const AssembleaInCorso& a, int presente) {
    QList<CandidatoDelegato> c;
    // Attendees are numbered from 1, so the loop runs up to n() inclusive.
    for (int i = 1; i <= a.n(); ++i)
        if (i != presente) c.append({a.Presente(i).Nome.Pulito(), i});
    for (const DelegatoEsterno& e : a.DelegatiEsterni())
        c.append({e.Nome.Pulito(), e.Numero});
    return c;
}

CandidatoDelegato IdentificaDelegato(const AssembleaInCorso& a, int presente, const QString& testo,
                                     const CandidatoDelegato* selezionato) {
    if (selezionato) return *selezionato;
    const QString nome = PulisciStringa(testo);
    // The first match wins. Attendees are listed before outside holders, so a name shared by both
    // resolves to the attendee.
    for (const CandidatoDelegato& c : CandidatiDelegato(a, presente))
        if (StessoNome(c.nome, nome)) return c;
    // An unmatched name is kept in its cleaned form, with number 0.
    return {nome, 0};
}

bool NomeDelPresente(const AssembleaInCorso& a, int presente, const QString& nome) {
    return a.NomeDelPresente(presente, nome);
}
