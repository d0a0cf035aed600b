/*
 * Builds the mail side of the notices for each owner: a file name for his PDF, the choice between
 * PEC, e-mail and paper from his addressees, the subject and body of the notice or of the minutes,
 * and finally the whole message as bytes. ScriviEml takes a MessaggioAvviso filled from those
 * pieces and assembles the headers and a two-part MIME body, the text and the PDF both in base64.
 * The helpers in the anonymous namespace do the header encoding, the line folding and the date.
 * RiepilogoInvio turns the counts gathered over all owners into the closing summary.
 */
#include "PostaAvvisi.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cstdlib>

namespace {

// A header's text as RFC 2047 encoded words, each short enough for a line of its own: any
// text, accents included, and no line longer than the standard's 78 characters.
QByteArray Codificato(const QString& testo) {
    // Each pass takes the longest prefix of the remaining text whose UTF-8 fits in 39 bytes,
    // encodes it as one word and continues with the rest; an empty text gives no words and so an
    // empty result.
    QByteArrayList parole;
    QString resto = testo;
    while (!resto.isEmpty()) {
        // 39 bytes of UTF-8 make 52 of base64: with its frame and a parameter's name, a word
        // stays within a line.
        qsizetype n = resto.size();
        while (resto.left(n).toUtf8().size() > 39)
            --n;
        // A prefix ending between the two halves of a surrogate pair is shortened by one, so that
        // a character outside the basic plane goes whole into the next word; n never reaches 0,
        // since any single character fits in 39 bytes.
        if (n < resto.size() && n > 0 && resto[n].isLowSurrogate()) --n;
        parole << "=?UTF-8?B?" + resto.left(n).toUtf8().toBase64() + "?=";
        resto = resto.mid(n);
    }
    // Words are joined by CRLF and a space, a folded header line, which readers unfold back into
    // one text.
    return parole.join("\r\n ");
}

// A display name and its address, the address on a line of its own.
QByteArray Indirizzo(const QString& nome, const QString& indirizzo) {
    // With no name the bare address is written, without angle brackets.
    if (nome.isEmpty()) return indirizzo.toLatin1();
    return Codificato(nome) + "\r\n <" + indirizzo.toLatin1() + ">";
}

// The attachment's name as RFC 2231 continuations (filename*0*=UTF-8''...;), in pieces that
// never split a %XX.
QByteArray NomeRfc2231(const QString& nome) {
    // Percent-encoding turns every byte outside the unreserved set into %XX, so the pieces hold
    // only ASCII.
    const QByteArray codificato = QUrl::toPercentEncoding(nome);
    QByteArrayList pezzi;
    qsizetype i = 0;
    while (i < codificato.size()) {
        // At most 54 bytes a piece. When more follows and the piece would end on '%' or one
        // character after it, it stops before that '%': a cut leaving '...%C' drops two bytes,
        // which then start the next piece.
        qsizetype n = std::min<qsizetype>(54, codificato.size() - i);
        if (i + n < codificato.size()) {
            if (codificato[i + n - 1] == '%')
                n -= 1;
            else if (n >= 2 && codificato[i + n - 2] == '%')
                n -= 2;
        }
        pezzi << codificato.mid(i, n);
        i += n;
    }
    QByteArray r;
    // Only the first piece carries the charset UTF-8 and an empty language; each piece starts with
    // '; ' on a folded line, so the result goes directly after the disposition value.
    for (qsizetype k = 0; k < pezzi.size(); ++k)
        r += "; \r\n filename*" + QByteArray::number(k) + "*=" + (k == 0 ? "UTF-8''" : "") +
             pezzi[k];
    return r;
}

// Base64 in lines of 76 characters.
QByteArray Base64ARighe(const QByteArray& dati) {
    const QByteArray b = dati.toBase64();
    QByteArray r;
    // Each 76-character slice ends with CRLF, the last possibly shorter; empty data gives nothing.
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

QByteArray DataRfc5322(const QDateTime& d) {
    const QLocale c = QLocale::c();
    // The UTC offset in minutes, written as sign, hours and minutes: 3600 seconds gives +0100,
    // -5400 seconds gives -0130.
    const int scarto = d.offsetFromUtc() / 60;
    const QString zona = QStringLiteral("%1%2%3")
                             .arg(scarto < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(scarto) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(scarto) % 60, 2, 10, QLatin1Char('0'));
    // The C locale gives English day and month abbreviations whatever the user's language.
    return (c.toString(d, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zona).toLatin1();
}

} // namespace

QString NomeFileCondomino(int numero, const QString& nome, const QString& estensione) {
    static const QRegularExpression vietati(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f\\x7f]"));
    // simplified() trims the name and turns each run of blanks into one space before the forbidden
    // characters become '-'.
    QString n = nome.simplified();
    n.replace(vietati, QStringLiteral("-"));
    // Short enough for any path, whole characters kept.
    if (n.size() > 60) n = n.left(60);
    // Trailing dots and blanks, including those left by the cut to 60, are dropped; a name left
    // empty gives the number alone, as '007.pdf'.
    while (!n.isEmpty() && (n.endsWith(QLatin1Char('.')) || n.endsWith(QLatin1Char(' '))))
        n.chop(1);
    // Zero-padded to at least three digits: 7 gives '007', 1234 stays '1234'. So 7, 'Rossi
    // Mario.' and 'pdf' give '007 Rossi Mario.pdf'.
    const QString cifre = QStringLiteral("%1").arg(numero, 3, 10, QLatin1Char('0'));
    return (n.isEmpty() ? cifre : cifre + QLatin1Char(' ') + n) + QLatin1Char('.') + estensione;
}

InvioAvviso ComeInviare(const CondominoDocumento& condomino) {
    InvioAvviso pec, email;
    pec.consegna = Consegna::Pec;
    email.consegna = Consegna::Email;
    // Each addressee adds at most one address, his PEC when it looks valid, otherwise his e-mail;
    // the names list grows in step, so index i of both lists refers to the same person.
    for (const Recapito& r : condomino.destinatari) {
        if (EmailPlausibile(r.pec)) {
            pec.indirizzi << r.pec.trimmed();
            pec.nomi << r.nome;
        } else if (EmailPlausibile(r.email)) {
            email.indirizzi << r.email.trimmed();
            email.nomi << r.nome;
        }
    }
    // By PEC when anyone has one: it has the legal value of a registered letter. The others
    // of a joint ownership get it by plain e-mail in the same message.
    if (!pec.indirizzi.isEmpty()) {
        pec.indirizzi << email.indirizzi;
        pec.nomi << email.nomi;
        return pec;
    }
    // With no plausible address at all, the default-built result says Carta, with empty lists.
    if (!email.indirizzi.isEmpty()) return email;
    return {};
}

QString OggettoAvviso(const DatiDocumenti& dati) {
    // The date of the first convocation when it has one, otherwise that of the second; with
    // neither, the subject has no date.
    const std::optional<QDate> data = dati.prima.Data() ? dati.prima.Data() : dati.seconda.Data();
    QString o = QStringLiteral("Convocazione dell'assemblea ") + dati.Tipo();
    if (data) o += QStringLiteral(" del ") + data->toString(QStringLiteral("dd/MM/yyyy"));
    // The subject ends with the first heading line, or with the condominium's name when there is
    // no heading.
    return o + QStringLiteral(" - ") +
           (dati.intestazione.isEmpty() ? dati.condominio : dati.intestazione.first());
}

QString TestoAvviso(const DatiDocumenti& dati, const CondominoDocumento& condomino) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Gentile ") + condomino.nome + QLatin1Char(',') + crlf + crlf +
           QStringLiteral("in allegato trova l'avviso di convocazione dell'assemblea ") +
           dati.Tipo() + QStringLiteral(" dei condomini, con l'ordine del giorno e il modulo di ") +
           QStringLiteral("delega.") + crlf + crlf + QStringLiteral("Distinti saluti.") + crlf +
           QStringLiteral("L'amministratore") + crlf;
}

QString OggettoVerbale(const DatiDocumenti& dati) {
    // Only the second convocation's date is used for the minutes.
    const std::optional<QDate> data = dati.seconda.Data();
    QString o = QStringLiteral("Verbale dell'assemblea ") + dati.Tipo();
    if (data) o += QStringLiteral(" del ") + data->toString(QStringLiteral("dd/MM/yyyy"));
    return o + QStringLiteral(" - ") +
           (dati.intestazione.isEmpty() ? dati.condominio : dati.intestazione.first());
}

QString TestoVerbale(const DatiDocumenti& dati, const CondominoDocumento& condomino) {
    const QString crlf = QStringLiteral("\r\n");
    const std::optional<QDate> data = dati.seconda.Data();
    return QStringLiteral("Gentile ") + condomino.nome + QLatin1Char(',') + crlf + crlf +
           QStringLiteral("in allegato trova il verbale dell'assemblea ") + dati.Tipo() +
           QStringLiteral(" dei condomini") +
           (data ? QStringLiteral(" del ") + data->toString(QStringLiteral("dd/MM/yyyy"))
                 : QString()) +
           QStringLiteral(", tenuta anche in videoconferenza, trasmesso come l'avviso di ") +
           QStringLiteral("convocazione (art. 66, sesto comma, disp. att. c.c.).") + crlf + crlf +
           QStringLiteral("Distinti saluti.") + crlf + QStringLiteral("L'amministratore") + crlf;
}

QByteArray ScriviEml(const MessaggioAvviso& m) {
    const QByteArray crlf = "\r\n";
    // The boundary: from the content, so that the same notice gives the same file.
    const QByteArray confine =
        "=_zelmora_" +
        QCryptographicHash::hash(QByteArray(m.pdf + m.oggetto.toUtf8()), QCryptographicHash::Sha1)
            .toHex();
    // Display names are taken by position; a missing one gives an empty name and so the bare
    // address.
    QByteArrayList a;
    for (qsizetype i = 0; i < m.destinatari.size(); ++i)
        a << Indirizzo(m.nomi.value(i), m.destinatari[i]);
    QByteArray e;
    // The sender is the mail program's account: the file is a draft to send (X-Unsent).
    e += "From: " +
         Indirizzo(QStringLiteral("Amministratore del condominio"),
                   QStringLiteral("amministratore@invalid")) +
         crlf;
    // Several addressees are separated by a comma and a folded line, one address block per line.
    e += "To: " + a.join("," + crlf + " ") + crlf;
    e += "Subject: " + Codificato(m.oggetto) + crlf;
    e += "Date: " + DataRfc5322(m.data) + crlf;
    e += "X-Unsent: 1" + crlf;
    e += "MIME-Version: 1.0" + crlf;
    e += "Content-Type: multipart/mixed;" + crlf + " boundary=\"" + confine + "\"" + crlf;
    // After the blank line comes the body: each part opens with '--' and the boundary, and the
    // last boundary is closed with a trailing '--'.
    e += crlf;
    e += "--" + confine + crlf;
    e += "Content-Type: text/plain; charset=UTF-8" + crlf;
    e += "Content-Transfer-Encoding: base64" + crlf + crlf;
    e += Base64ARighe(m.testo.toUtf8());
    e += "--" + confine + crlf;
    e += "Content-Type: application/pdf" + crlf;
    e += "Content-Transfer-Encoding: base64" + crlf;
    // The filename continuations follow the disposition on folded lines, then a blank line ends
    // the part's headers.
    e += "Content-Disposition: attachment" + NomeRfc2231(m.nomeAllegato) + crlf + crlf;
    e += Base64ARighe(m.pdf);
    e += "--" + confine + "--" + crlf;
    return e;
}

// Three lines of counts, each starting with `cosa`; then, only when some owner has no address, a
// heading and one name per line, all separated by CRLF.
QString RiepilogoInvio::Testo() const {
    const QString crlf = QStringLiteral("\r\n");
    QString t = cosa + QStringLiteral(" PER POSTA ELETTRONICA CERTIFICATA (PEC): %1").arg(pec) +
                crlf + cosa + QStringLiteral(" PER POSTA ELETTRONICA: %1").arg(email) + crlf +
                cosa + QStringLiteral(" DA SPEDIRE O CONSEGNARE SU CARTA: %1").arg(carta);
    if (!senzaIndirizzo.isEmpty())
        t += crlf + crlf + QStringLiteral("SENZA INDIRIZZO NELL'ANAGRAFE:") + crlf +
             senzaIndirizzo.join(crlf);
    return t;
}
