/*
 * Builds the drive list as path and label pairs kept in voci_, whose order matches the combo's
 * items. It tracks two indexes: confermato_, the drive in use, and precedente_, the one before the
 * user's last choice. Only the activated signal, which Qt fires on a user's choice, moves both and
 * calls Cambiata. ImpostaVoci, MostraUnitaDi and Ripristina use setCurrentIndex, which does not
 * fire activated, so they stay silent. Ripristina therefore undoes a single user choice.
 */
#include "ListaUnita.h"

#include "GrigliaFlex.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {
// True when percorso is cartella itself or lies inside it. The added separator keeps "/home/u2"
// from counting as inside "/home/u". A drive root matches without case, and the bare drive also
// counts: "C:/" holds "c:/Dati" and "c:".
bool Contiene(const QString& cartella, const QString& percorso) {
    // A root ("/", "C:/") already ends with its separator; drive letters have no case.
    const QString base =
        cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
    const bool unita = base.size() == 3 && base.at(1) == QLatin1Char(':');
    return percorso == cartella ||
           percorso.startsWith(base, unita ? Qt::CaseInsensitive : Qt::CaseSensitive) ||
           (unita && percorso.compare(base.left(2), Qt::CaseInsensitive) == 0);
}
} // namespace

ListaUnita::ListaUnita(QWidget* genitore) : QComboBox(genitore) {
    setCursor(PuntatoreMano());
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int indice) {
        // Indexes outside voci_, such as -1, change nothing and announce nothing.
        if (indice < 0 || indice >= voci_.size()) return;
        // The drive in use becomes the previous one, so Ripristina can go back if the window
        // rejects the new choice.
        precedente_ = confermato_;
        confermato_ = indice;
        if (Cambiata) Cambiata(voci_.at(indice).percorso);
    });
}

QList<VoceUnita> ListaUnita::UnitaUtente(const QList<QStorageInfo>& volumi, const QString& home) {
    // "/" always comes first; the home folder comes second unless it is empty or the root itself.
    QList<VoceUnita> voci{{QStringLiteral("/"), QStringLiteral("/ [sistema]")}};
    const QString casa = QDir::cleanPath(home);
    if (!home.isEmpty() && casa != QLatin1String("/"))
        voci.append({casa, casa + QStringLiteral(" [cartella personale]")});
    QList<VoceUnita> rimovibili;
    for (const QStorageInfo& v : volumi) {
        if (!v.isValid()) continue;
        const QString radice = QDir::cleanPath(v.rootPath());
        // Only volumes mounted under these prefixes are kept; the root volume and the others are
        // skipped.
        const bool rimovibile = radice.startsWith(QLatin1String("/media/")) ||
                                radice.startsWith(QLatin1String("/run/media/")) ||
                                radice.startsWith(QLatin1String("/mnt/"));
        if (!rimovibile) continue;
        // A root seen twice keeps only its first volume.
        const bool gia = std::any_of(rimovibili.cbegin(), rimovibili.cend(),
                                     [&](const VoceUnita& u) { return u.percorso == radice; });
        if (gia) continue;
        // Without a volume name, the mount folder's last part is shown: "/mnt/dati" becomes
        // "/mnt/dati [dati]".
        const QString nome = v.name().isEmpty() ? QFileInfo(radice).fileName() : v.name();
        rimovibili.append({radice, radice + QStringLiteral(" [") + nome + QLatin1Char(']')});
    }
    // Only the removable entries are sorted by path; root and home keep their place before them.
    std::sort(rimovibili.begin(), rimovibili.end(),
              [](const VoceUnita& a, const VoceUnita& b) { return a.percorso < b.percorso; });
    return voci + rimovibili;
}

QList<VoceUnita>
ListaUnita::UnitaWindows(const QList<std::pair<QString, QString>>& radiciEtichette) {
    QList<VoceUnita> voci;
    for (const auto& [radice, etichetta] : radiciEtichette) {
        const QString r = QDir::fromNativeSeparators(radice);
        // Roots that do not start with a letter and ':' are skipped.
        if (r.size() < 2 || r.at(1) != QLatin1Char(':') || !r.at(0).isLetter()) continue;
        // "c:\" becomes "c:/" and then the path "C:/", shown as "c:"; with a label "Dati" it is
        // shown as "c: [Dati]". Upper-casing the letter makes "c:/" and "C:/" one entry.
        const QString percorso = r.left(2).toUpper() + QLatin1Char('/');
        const bool gia = std::any_of(voci.cbegin(), voci.cend(),
                                     [&](const VoceUnita& u) { return u.percorso == percorso; });
        if (gia) continue;
        QString nome = r.left(2).toLower();
        if (!etichetta.isEmpty()) nome += QStringLiteral(" [") + etichetta + QLatin1Char(']');
        voci.append({percorso, nome});
    }
    // Every path is an upper letter, ':' and '/', so sorting by path gives letter order.
    std::sort(voci.begin(), voci.end(),
              [](const VoceUnita& a, const VoceUnita& b) { return a.percorso < b.percorso; });
    return voci;
}

void ListaUnita::Aggiorna() {
#ifdef Q_OS_WIN
    QList<std::pair<QString, QString>> unita;
    for (const QFileInfo& radice : QDir::drives())
        unita.append({radice.absoluteFilePath(), QStorageInfo(radice.absoluteFilePath()).name()});
    ImpostaVoci(UnitaWindows(unita));
#else
    ImpostaVoci(UnitaUtente(QStorageInfo::mountedVolumes(), QDir::homePath()));
#endif
}

void ListaUnita::ImpostaVoci(const QList<VoceUnita>& voci) {
    voci_ = voci;
    clear();
    for (const VoceUnita& v : voci_)
        addItem(v.nome);
    // The first entry becomes both the drive in use and the previous one; an empty list gives -1,
    // leaving the combo without a current item.
    confermato_ = precedente_ = voci_.isEmpty() ? -1 : 0;
    setCurrentIndex(confermato_);
}

VoceUnita ListaUnita::Voce(int indice) const {
    // Out of range gives an empty VoceUnita, so Unita() returns the empty text when no item is
    // current.
    return indice >= 0 && indice < voci_.size() ? voci_.at(indice) : VoceUnita{};
}

QString ListaUnita::Unita() const {
    return Voce(currentIndex()).percorso;
}

void ListaUnita::MostraUnitaDi(const QString& cartella) {
    const QString p = QDir::cleanPath(cartella);
    int migliore = -1;
    for (int i = 0; i < voci_.size(); ++i) {
        if (!Contiene(voci_.at(i).percorso, p)) continue;
        // The longest containing path wins: for "/home/u/doc", a home entry "/home/u" beats "/".
        if (migliore < 0 || voci_.at(i).percorso.size() > voci_.at(migliore).percorso.size())
            migliore = i;
    }
    // A folder on no listed drive leaves the combo and both indexes as they were.
    if (migliore < 0) return;
    // Both indexes move, so a later Ripristina cannot return to a drive from before this call.
    confermato_ = precedente_ = migliore;
    setCurrentIndex(migliore);
}

void ListaUnita::Ripristina() {
    // After this both indexes are equal, so a second Ripristina stays put.
    confermato_ = precedente_;
    setCurrentIndex(confermato_);
}
