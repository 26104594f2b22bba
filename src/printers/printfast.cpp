#include "printfast.h"

#include "PFPrev.h"
#include "printfastSaidas.h"

#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/DurableFile.h"
#include "platform/win/ErrosSistema.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace printers {

QString Comprimido;
QString FimComprimido;
QString Comprimido20;
QString FimComprimido20;
QString Elite12;
QString FimElite12;
QString Negrito;
QString FimNegrito;
QString Expandido;
QString FimExpandido;
QString OitoLinhas;
QString SeisLinhas;
QString SaltoPagina;
QString TamanhoPagina;

namespace {

constexpr char16_t kEsc = 0x1B, kSi = 0x0F, kDc2 = 0x12, kRs = 0x1E, kFf = 0x0C, kSoh = 0x01, kStx = 0x02,
                   kEnq = 0x05, kNul = 0x00;

// Built from code units, so that no escape swallows the letter after it.
QString codigos(std::initializer_list<char16_t> unidades) {
    QString s;
    for (char16_t u : unidades)
        s += QChar(u);
    return s;
}

QString comEsc(const char* resto) {
    return QChar(kEsc) + QString::fromLatin1(resto);
}

// The families of printers that share their codes, in the columns of the codes' table.
enum Familia { fIBM, fEmilia, fDeskjet500, fDeskjet600, fRima, fEpson };

Familia familiaDe(TPrinterName tipo) {
    switch (tipo) {
    case pfPadraoIBM:
        return fIBM;
    case pfEmiliaPS:
        return fEmilia;
    case pfDeskjet500:
        return fDeskjet500;
    case pfDeskjet600:
        return fDeskjet600;
    case pfRima:
        return fRima;
    default:
        return fEpson;
    }
}

using LinhaDeCodigos = std::array<QString, 6>;

// How the printer spells each letter below U+0100: nothing (tamanho 0) for a letter it prints as it is.
struct Sobreposicao {
    char bytes[3];
    quint8 tamanho;
};
using TabelaAcentos = std::array<Sobreposicao, 256>;

const TabelaAcentos& tabelaAcentos() {
    static const TabelaAcentos tabela = [] {
        TabelaAcentos t{};
        const auto par = [&t](char16_t letra, char base, char acento) {
            t[letra] = {{base, 0x08, acento}, 3};
        };
        const struct {
            const char16_t* letras;
            char base;
        } vogais[] = {{u"áãâäà", 'a'}, {u"éêë", 'e'}, {u"íîï", 'i'}, {u"óõôö", 'o'}, {u"úûü", 'u'},
                      {u"ÁÃÂÄÀ", 'A'}, {u"ÉÊË", 'E'}, {u"ÍÎÏ", 'I'}, {u"ÓÕÔÖ", 'O'}, {u"ÚÛÜ", 'U'}};
        for (const auto& v : vogais) {
            for (const char16_t* p = v.letras; *p; ++p) {
                char acento = '\'';
                switch (*p) {
                case u'ã':
                case u'õ':
                case u'Ã':
                case u'Õ':
                    acento = '~';
                    break;
                case u'â':
                case u'ê':
                case u'î':
                case u'ô':
                case u'û':
                case u'Â':
                case u'Ê':
                case u'Î':
                case u'Ô':
                case u'Û':
                    acento = '^';
                    break;
                case u'ä':
                case u'ë':
                case u'ï':
                case u'ö':
                case u'ü':
                case u'Ä':
                case u'Ë':
                case u'Ï':
                case u'Ö':
                case u'Ü':
                    acento = '"';
                    break;
                case u'à':
                case u'À':
                    acento = '`';
                    break;
                default:
                    break;
                }
                par(*p, v.base, acento);
            }
        }
        par(u'ç', 'c', ',');
        par(u'Ç', 'C', ',');
        // The printer's character at F8 is the ordinal's circle.
        t[u'º'] = {{char(0xF8)}, 1};
        return t;
    }();
    return tabela;
}

const Sobreposicao* sobreposicaoDe(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || u > 0xFF) return nullptr;
    const Sobreposicao& s = tabelaAcentos()[u];
    return s.tamanho ? &s : nullptr;
}

// The text with the table's letters spelled out, in the code page, at the end of `out`: the stretches
// between them go as they are, a stretch at a time.
void acrescentaConvertido(QByteArray& out, QStringView texto) {
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const Sobreposicao* s = sobreposicaoDe(texto[i]);
        if (!s) continue;
        win::appendWestern(out, texto.mid(inicio, i - inicio));
        out.append(s->bytes, s->tamanho);
        inicio = i + 1;
    }
    win::appendWestern(out, texto.mid(inicio));
}

void avisa(const QString& texto) {
    vcl::ShowMessage(texto);
}

bool ehArquivoXP() {
    return QFileInfo::exists(win::mapPath(QStringLiteral("c:\\XP.QV")));
}

} // namespace

namespace {

// The export's lines, already in the code page, copied from the work file a block at a time.
bool copiaTrabalho(QTemporaryFile& trabalho, const QString& caminho, QString* erro) {
    QString porque = QStringLiteral("pasta não pode ser criada");
    bool ok = win::ensureFolder(QFileInfo(caminho).absolutePath());
    if (ok) {
        win::DurableWriter arquivo(caminho);
        ok = trabalho.seek(0);
        while (ok && !trabalho.atEnd()) {
            const QByteArray bloco = trabalho.read(256 * 1024);
            ok = !bloco.isEmpty();
            arquivo.write(bloco);
        }
        if (!ok) porque = win::TraduzErroDoSistema(trabalho.errorString());
        ok = ok && arquivo.commit(&porque, win::Sync::FileOnly);
    }
    if (!ok && erro) *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, porque);
    return ok;
}

// An export is never seen: its visible lines go to the work file as they are made, in place of the
// printer's bytes, and from there to the exported file.
bool ehExportacao(const QString& modo) {
    return modo == QLatin1String("EXPORTA") || modo == QLatin1String("EXPORTAR");
}

} // namespace

int Resto(quint8 a, quint8 b) {
    if (b == 0) throw std::invalid_argument("Resto: divisão por zero");
    return a % b;
}

QString ConverteBase(quint8 Valor, int Base) {
    if (Base < 2 || Base > 36) throw std::invalid_argument("ConverteBase: base fora de 2 a 36");
    static const char digitos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString r;
    int v = Valor;
    do {
        r.prepend(QLatin1Char(digitos[v % Base]));
        v /= Base;
    } while (v > 0);
    return r;
}

QString ConverteBinario(quint8 Valor) {
    return ConverteBase(Valor, 2);
}

void VerificaStatusPorta(int Status) {
    const QString bits = ConverteBinario(quint8(Status)).rightJustified(8, QLatin1Char('0'));
    // bits[0] is bit 7.
    const auto bit = [&bits](int n) { return bits.at(7 - n) == QLatin1Char('1'); };
    if (bit(7) && bit(6) && bit(3)) throw EDirectError(QStringLiteral("IMPRESSORA DESLIGADA"));
    if (bit(4) && bit(3)) throw EDirectError(QStringLiteral("IMPRESSORA SEM PAPEL"));
    if (!(bit(7) && bit(4))) throw EDirectError(QStringLiteral("PROBLEMA COM IMPRESSORA"));
}

bool PrinterNamePorTexto(const QString& texto, TPrinterName* tipo) {
    static const QHash<QString, TPrinterName> nomes = {
        {QStringLiteral("CanonBJC4000"), pfCanonBJC4000},
        {QStringLiteral("Deskjet500"), pfDeskjet500},
        {QStringLiteral("Deskjet600"), pfDeskjet600},
        {QStringLiteral("EmiliaPS"), pfEmiliaPS},
        {QStringLiteral("Epson24pinos"), pfEpson24pinos},
        {QStringLiteral("Epson9pinos"), pfEpson9pinos},
        {QStringLiteral("EpsonStylusC2"), pfEpsonStylusC2},
        {QStringLiteral("PadraoIBM"), pfPadraoIBM},
        {QStringLiteral("Rima"), pfRima},
    };
    const auto it = nomes.constFind(texto);
    if (it == nomes.constEnd()) return false;
    if (tipo) *tipo = it.value();
    return true;
}

TPrintFast::TPrintFast(QObject* owner) : QObject(owner) {}

TPrintFast::~TPrintFast() {
    delete m_preview.data();
}

TPFPreview* TPrintFast::PreviewAtual() const {
    return m_preview.data();
}

void TPrintFast::CarregaCodigos() {
    const QString hp10 = comEsc("(s10H");
    const struct {
        QString* variavel;
        LinhaDeCodigos codigos; // IBM, Emilia, Deskjet500, Deskjet600, Rima, Epson
    } tabela[] = {
        {&Comprimido,
         {codigos({kSi}), codigos({kSi}), comEsc("(s16.67H"), comEsc("(s16.67H"), codigos({kSi}),
          codigos({kSi})}},
        {&FimComprimido, {codigos({kDc2}), codigos({kDc2}), hp10, hp10, codigos({kDc2}), codigos({kDc2})}},
        {&Comprimido20,
         {codigos({kRs, u'5'}), codigos({kRs, u'5'}), comEsc("(s20H"), comEsc("(s20H"),
          codigos({kEsc, u'[', kEnq}), codigos({kEsc, u'M', kSi})}},
        {&FimComprimido20,
         {codigos({kRs, u'0'}), codigos({kRs, u'0'}), hp10, hp10, codigos({kEsc, u'[', kNul}), comEsc("P")}},
        {&Elite12,
         {codigos({kRs, u'2'}), codigos({kRs, u'2'}), comEsc("(s12H"), comEsc("(s12H"),
          codigos({kEsc, u'[', kStx}), comEsc("M")}},
        {&FimElite12,
         {codigos({kRs, u'0'}), codigos({kRs, u'0'}), hp10, hp10, codigos({kEsc, u'[', kSoh}), comEsc("P")}},
        {&Negrito, {comEsc("E"), comEsc("g"), comEsc("(s3B"), comEsc("(s3B"), comEsc("E"), comEsc("E")}},
        {&FimNegrito, {comEsc("F"), comEsc("h"), comEsc("(s-3B"), comEsc("(s-3B"), comEsc("F"), comEsc("F")}},
        {&Expandido,
         {codigos({kEsc, u'W', kSoh}), codigos({kEsc, u'W', kSoh}), comEsc("(s3B"), comEsc("(s3B"),
          codigos({kEsc, u'W', kSoh}), codigos({kEsc, u'W', kSoh})}},
        {&FimExpandido,
         {codigos({kEsc, u'W', kNul}), codigos({kEsc, u'W', kNul}), comEsc("(s-3B"), comEsc("(s-3B"),
          codigos({kEsc, u'W', kNul}), codigos({kEsc, u'W', kNul})}},
        {&OitoLinhas, {comEsc("0"), comEsc("0"), comEsc("&l8D"), comEsc("(s1P"), comEsc("0"), comEsc("0")}},
        {&SeisLinhas, {comEsc("2"), comEsc("2"), comEsc("&l6D"), comEsc("(s0P"), comEsc("2"), comEsc("2")}},
        {&SaltoPagina,
         {codigos({kFf}), codigos({kFf}), codigos({kFf}), codigos({kFf}), codigos({kFf}), codigos({kFf})}},
        {&TamanhoPagina, {comEsc("C"), comEsc("C"), comEsc("C"), comEsc("C"), comEsc("C"), comEsc("C")}},
    };
    const Familia f = familiaDe(PrinterName);
    for (const auto& linha : tabela)
        *linha.variavel = linha.codigos[f];
}

QString TPrintFast::ConverteAcentos(const QString& Texto) const {
    // Most texts have none of the table's letters: they go as they are, without a copy.
    const auto primeira =
        std::find_if(Texto.cbegin(), Texto.cend(), [](QChar c) { return sobreposicaoDe(c); });
    if (primeira == Texto.cend()) return Texto;
    qsizetype tamanho = Texto.size();
    for (auto it = primeira; it != Texto.cend(); ++it)
        if (const Sobreposicao* s = sobreposicaoDe(*it)) tamanho += s->tamanho - 1;
    QString r(tamanho, Qt::Uninitialized);
    QChar* w = std::copy(Texto.cbegin(), primeira, r.data());
    for (auto it = primeira; it != Texto.cend(); ++it) {
        const Sobreposicao* s = sobreposicaoDe(*it);
        if (!s) {
            *w++ = *it;
            continue;
        }
        for (int k = 0; k < s->tamanho; ++k)
            *w++ = QChar::fromLatin1(s->bytes[k]);
    }
    return r;
}

QString TPrintFast::RepeteCaractere(QChar Caractere, int Quantidade) const {
    return Quantidade > 0 ? QString(Quantidade, Caractere) : QString();
}

QString TPrintFast::FormataNumero(const QString& Mascara, double Valor) const {
    return rtl::FormatFloat(Mascara, Valor).rightJustified(Mascara.size(), QLatin1Char(' '));
}

void TPrintFast::PegaImpressoraPadrao() {
    m_saida = QStringLiteral("PRN");
}

int TPrintFast::StatusImpressora() {
    const QString nome = NomeSaida(PrinterPort.isEmpty() ? m_saida : PrinterPort);
    if (!nome.startsWith(QLatin1String("LPT"))) return 0;
    const std::optional<int> status = StatusParalela(nome);
    if (status) VerificaStatusPorta(*status);
    return 0;
}

bool TPrintFast::Inicia() {
    m_iniciado = false;
    m_exportando = false;
    m_porta.reset();
    m_trabalho.reset();
    m_saida = PrinterPort;
    if (m_saida.isEmpty()) PegaImpressoraPadrao();

    if (Preview) {
        // One preview at a time: the last report's goes when the next one starts.
        delete m_preview.data();
        const bool direta = ModoMemoria || ehArquivoXP();
        // An export's lines go from the work file to its file: no window is made for them.
        if (direta || !ehExportacao(E_Mail)) {
            m_preview = new TPFPreview(nullptr);
            m_preview->PrintFast1->PrinterPort = m_saida;
            m_preview->PrintFast1->E_Mail = E_Mail;
        }
        if (direta) {
            m_modo = Modo::PreviaDireta;
        } else {
            m_modo = Modo::Previa;
            m_trabalho = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/PFXXXXXX"));
            if (!m_trabalho->open()) {
                avisa(QStringLiteral("Não foi possível criar o arquivo de trabalho da visualização: %1")
                          .arg(win::TraduzErroDoSistema(m_trabalho->errorString())));
                m_trabalho.reset();
                return false;
            }
        }
    } else {
        m_modo = Modo::Porta;
        try {
            StatusImpressora();
        } catch (const EDirectError& e) {
            avisa(e.message());
            return false;
        }
        m_porta = std::make_unique<SaidaImpressora>();
        QString erro;
        if (!m_porta->Abre(m_saida, &erro)) {
            m_porta.reset();
            avisa(erro);
            return false;
        }
    }

    m_falhou = false;
    m_bloco.clear();
    m_usado = 0;
    m_exportando = m_modo == Modo::Previa && ehExportacao(E_Mail);
    // The preview's visible text starts with the line its empty window holds.
    if (m_exportando) {
        m_bloco.resize(kBlocoTrabalho + 4096);
        std::memcpy(espacoExportado(2), "\r\n", 2);
        m_usado = 2;
    }
    m_fimDaUltimaLinha = m_exportando ? m_usado : m_bloco.size();
    m_hora = QDateTime();
    m_pendente.clear();
    m_linhaTexto.clear();
    m_coluna = 0;
    Pagina_Atual = HeaderData.FirstPage;
    m_linhas = 0;
    m_primeiraPagina = true;
    m_noCabecalho = false;
    m_memoria = Preview && ModoMemoria;
    CarregaCodigos();
    m_iniciado = true;
    return true;
}

void TPrintFast::falhaDeEscrita(const QString& mensagem) {
    // One message per report; what follows would fail the same way.
    if (m_falhou) return;
    m_falhou = true;
    avisa(mensagem);
}

void TPrintFast::escreve(const QString& texto) {
    // An export takes no printer codes.
    if (!m_falhou && !m_exportando) escreveBytes(win::toWestern(texto));
}

void TPrintFast::escreveBytes(const QByteArray& bytes) {
    if (m_falhou) return;
    if (m_modo == Modo::Porta) {
        QString erro;
        if (!m_porta || !m_porta->Escreve(bytes, &erro))
            falhaDeEscrita(m_porta ? erro : QStringLiteral("Erro de gravação: o relatório não foi iniciado"));
    } else if (m_modo == Modo::Previa && !m_exportando) {
        // The work file takes the text in blocks, not a write per fragment.
        m_bloco += bytes;
        if (m_bloco.size() >= kBlocoTrabalho) gravaBloco();
    }
}

void TPrintFast::gravaBloco() {
    // After a failed write nothing more reaches the file: the text is not held in memory either.
    const qsizetype n = m_exportando ? m_usado : m_bloco.size();
    if (!m_falhou && n > 0 && (!m_trabalho || m_trabalho->write(m_bloco.constData(), n) != n))
        falhaDeEscrita(QStringLiteral("Erro de gravação no arquivo de trabalho da visualização"));
    if (!m_exportando) m_bloco.resize(0); // its room kept for the next block
    m_usado = 0;
    m_fimDaUltimaLinha = 0;
}

char* TPrintFast::espacoExportado(qsizetype n) {
    if (m_usado + n > m_bloco.size()) m_bloco.resize(std::max(m_bloco.size() * 2, m_usado + n));
    return m_bloco.data() + m_usado;
}

void TPrintFast::ImprimeCodigo(const QString& Codigo) {
    if (m_modo == Modo::PreviaDireta) {
        if (m_preview) m_preview->RichEdit2.Lines << win::toWestern(Codigo);
        return;
    }
    escreve(Codigo);
}

void TPrintFast::Imprime(const QString& Codigo, const QString& Texto, int Coluna, bool NovaLinha) {
    if (PageHeader && m_linhas == 0) ImprimeCabecalho();
    if (m_exportando) {
        imprimeExportado(Texto, Coluna, NovaLinha);
        return;
    }
    const qsizetype espacos = std::max(0, Coluna - m_coluna);
    m_linhaTexto.resize(m_linhaTexto.size() + espacos, QLatin1Char(' '));
    m_linhaTexto += Texto;
    if (m_modo == Modo::PreviaDireta) {
        m_pendente += Codigo + RepeteCaractere(QLatin1Char(' '), int(espacos)) + ConverteAcentos(Texto);
    } else {
        // The piece goes to the output as bytes made in one buffer, kept from piece to piece.
        m_pedaco.truncate(0);
        win::appendWestern(m_pedaco, Codigo);
        m_pedaco.append(espacos, ' ');
        acrescentaConvertido(m_pedaco, Texto);
        if (NovaLinha) m_pedaco += "\r\n";
        escreveBytes(m_pedaco);
    }
    if (NovaLinha) {
        if (m_modo == Modo::PreviaDireta) {
            if (m_preview) m_preview->RichEdit2.Lines << win::toWestern(m_pendente);
            m_pendente.clear();
        }
        ++m_linhas;
        if (Preview && m_preview) m_preview->AdicionaLinhaVisivel(m_linhaTexto);
        m_linhaTexto.clear();
        m_coluna = 0;
        if (PageHeader) ImprimeCabecalho();
    } else {
        m_coluna = Coluna + int(Texto.size());
    }
}

void TPrintFast::imprimeExportado(const QString& Texto, int Coluna, bool NovaLinha) {
    // Nobody sees the printer's bytes of an export: only the visible text is made, straight into the
    // work file's block in the code page, a byte per UTF-16 unit at most. A line the report never ended
    // is not kept.
    const qsizetype espacos = std::max(0, Coluna - m_coluna);
    const qsizetype n = Texto.size();
    char* p = espacoExportado(espacos + n + 2);
    for (qsizetype k = 0; k < espacos; ++k)
        *p++ = ' ';
    p += win::writeWestern(p, Texto);
    if (!NovaLinha) {
        m_usado = p - m_bloco.constData();
        m_coluna = Coluna + int(n);
        return;
    }
    std::memcpy(p, "\r\n", 2);
    m_usado = p + 2 - m_bloco.constData();
    m_fimDaUltimaLinha = m_usado;
    ++m_linhas;
    if (m_usado >= kBlocoTrabalho) gravaBloco();
    m_coluna = 0;
    if (PageHeader) ImprimeCabecalho();
}

void TPrintFast::SaltaPagina() {
    if (m_modo == Modo::PreviaDireta) {
        if (m_preview) m_preview->RichEdit2.Lines << win::toWestern(SaltoPagina);
    } else {
        escreve(SaltoPagina);
    }
    m_linhas = 0;
    m_primeiraPagina = true;
}

void TPrintFast::ImprimeCabecalho() {
    // The header's own lines never break the page: with fewer lines per page than a header takes, a
    // break inside it would start another header, and that one another.
    if (m_noCabecalho) return;
    if (m_linhas != 0 && m_linhas <= QtLines) return;
    if (m_linhas > QtLines) {
        SaltaPagina();
        if (!m_memoria) ++Pagina_Atual;
        m_linhas = 0;
    } else if (m_linhas == 0 && !m_primeiraPagina) {
        SaltaPagina();
        if (!m_memoria) ++Pagina_Atual;
    }
    m_noCabecalho = true;
    // The memory mode counts each page as its header starts, a page the report ended itself included.
    if (m_memoria) ++Pagina_Atual;
    const THeaderData& h = HeaderData;
    ++m_linhas;

    if (DataHora) {
        QString data, hora;
        horaDoCabecalho(&data, &hora);
        Imprime(QString(), data, 0, false);
        Imprime(QString(), hora, 11, false);
    }
    Imprime(QString(), h.Title1, PageWidth / 2 - int(h.Title1.size()) / 2, false);
    if (Paginas) {
        Imprime(QString(), QStringLiteral("Pagina:"), PageWidth - 12, false);
        Imprime(QString(), QStringLiteral("%1").arg(Pagina_Atual, 4, 10, QLatin1Char('0')), PageWidth - 4,
                true);
    } else {
        Imprime(QString(), QString(), PageWidth - 12, true);
    }

    Imprime(QString(), h.Left2, 0, false);
    Imprime(QString(), h.Title2, PageWidth / 2 - int(h.Title2.size()) / 2, false);
    Imprime(QString(), h.Right2, PageWidth - int(h.Right2.size()), true);
    ++m_linhas;
    const auto linhaLateral = [this](const QString& esquerda, const QString& direita) {
        if (esquerda.isEmpty() && direita.isEmpty()) return;
        Imprime(QString(), esquerda, 0, false);
        Imprime(QString(), direita, PageWidth - int(direita.size()), true);
        ++m_linhas;
    };
    linhaLateral(h.Left3, h.Right3);
    linhaLateral(h.Left4, h.Right4);

    Imprime(QString(), QStringLiteral(" "), 0, true);

    const QString* fontes[] = {&h.ColHeader1, &h.ColHeader2, &h.ColHeader3};
    for (std::size_t n = 0; n < m_legendas.size(); ++n) {
        if (fontes[n]->isEmpty()) continue;
        // Split once per text, not on every page.
        LegendasCabecalho& l = m_legendas[n];
        if (l.fonte != *fontes[n]) l = separaLegendas(*fontes[n]);
        for (const LegendasCabecalho::Legenda& item : l.itens)
            Imprime(QString(), item.texto, item.coluna, item.fimDaLinha);
        ++m_linhas;
    }

    Imprime(QString(), RepeteCaractere(QLatin1Char('-'), PageWidth), 0, true);
    ++m_linhas;
    m_primeiraPagina = false;
    m_noCabecalho = false;
}

void TPrintFast::horaDoCabecalho(QString* data, QString* hora) {
    // The texts show whole seconds: until the second read last may have passed (a few milliseconds of
    // margin for a clock being slewed), asking the clock again would give the same texts.
    if (!m_hora.isValid() || m_desdeHora.elapsed() >= 995 - m_hora.time().msec()) {
        m_hora = win::Clock::now();
        m_desdeHora.start();
        m_textoData = rtl::DateToStr(DataRelatorio.isValid() ? DataRelatorio : m_hora.date());
        m_textoHora = rtl::TimeToStr(m_hora.time());
    }
    *data = m_textoData;
    *hora = m_textoHora;
}

TPrintFast::LegendasCabecalho TPrintFast::separaLegendas(const QString& colunas) {
    LegendasCabecalho l;
    l.fonte = colunas;
    const QStringList pedacos = colunas.split(QLatin1Char(';'));
    for (int i = 0; i < pedacos.size(); ++i) {
        const bool ultimo = i == pedacos.size() - 1;
        // A header ending in ";" leaves its last caption without a line end.
        if (ultimo && pedacos[i].isEmpty()) break;
        l.itens.push_back({pedacos[i].section(QLatin1Char(','), 0, 0),
                           pedacos[i].section(QLatin1Char(','), 1, 1).trimmed().toInt(), ultimo});
    }
    return l;
}

void TPrintFast::Finaliza() {
    m_iniciado = false;
    DataRelatorio = QDate();
    m_hora = QDateTime();
    ModoMemoria = false;
    if (m_modo == Modo::Porta && m_porta) {
        QString erro;
        if (!m_porta->Fecha(&erro)) falhaDeEscrita(erro);
        m_porta.reset();
    }
    if (m_exportando) {
        // An export's lines stay in the work file until they are saved.
        m_usado = m_fimDaUltimaLinha;
        gravaBloco();
        m_exportando = false;
        m_bloco = QByteArray();
        if (m_trabalho && !m_trabalho->flush())
            falhaDeEscrita(QStringLiteral("Erro de gravação no arquivo de trabalho da visualização"));
        return;
    }
    if (!Preview || !m_preview) {
        m_trabalho.reset();
        return;
    }
    if (m_modo == Modo::Previa) {
        m_preview->RichEdit2.Lines.clear();
        gravaBloco();
        if (m_trabalho && !m_trabalho->flush())
            falhaDeEscrita(QStringLiteral("Erro de gravação no arquivo de trabalho da visualização"));
        if (m_trabalho && ehExportacao(E_Mail)) return; // saved by Exporta
        if (m_trabalho) {
            m_trabalho->seek(0);
            m_preview->CarregaBruto(m_trabalho->readAll());
        }
        m_trabalho.reset(); // removes the work file
    }
    m_preview->SetTituloRelatorio(HeaderData.Title2);
    m_preview->Fonte = Fonte;
    // An export is never seen: its lines stay as they are for Exporta, not laid out in the window.
    if (E_Mail == QLatin1String("EXPORTA") || E_Mail == QLatin1String("EXPORTAR")) return;
    m_preview->MostraLinhas();
    // The window active before may be gone when the preview closes (a dialog freed meanwhile).
    QPointer<QWidget> anterior = QApplication::activeWindow();
    m_preview->ShowModal();
    if (anterior) {
        anterior->raise();
        anterior->activateWindow();
    }
}

bool TPrintFast::Exporta(const QString& Arquivo) {
    m_ultimoExportado = Arquivo;
    const bool doTrabalho = m_trabalho && m_modo == Modo::Previa && ehExportacao(E_Mail);
    if (!m_preview && !doTrabalho) return false;
    QString erro;
    const QString caminho = CaminhoLocal(Arquivo);
    bool gravado;
    if (doTrabalho) {
        // Lines lost on the way to the work file (the user was told) make no file.
        erro = QStringLiteral("Erro de gravação no arquivo de trabalho da visualização");
        gravado = !m_falhou && copiaTrabalho(*m_trabalho, caminho, &erro);
    } else {
        gravado = win::writeTextFile(caminho, m_preview->LinhasVisiveis(), &erro);
    }
    if (!gravado) {
        avisa(erro);
        return false;
    }
    if (E_Mail != QLatin1String("EXPORTAR")) avisa(QStringLiteral("Arquivo Salvo em ") + Arquivo);
    return true;
}

void ConfImpr(TPrintFast& PrintFast1, const QString& IMPRES_PADRAO, const QString& SAIDA_PADRAO) {
    TPrinterName tipo;
    if (PrinterNamePorTexto(IMPRES_PADRAO, &tipo)) PrintFast1.PrinterName = tipo;
    static const QStringList portas = {QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
                                       QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"),
                                       QStringLiteral("LPT7"), QStringLiteral("LPT8"), QStringLiteral("LPT9"),
                                       QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                       QStringLiteral("COM4")};
    if (portas.contains(SAIDA_PADRAO))
        PrintFast1.PrinterPort = SAIDA_PADRAO;
    else if (SAIDA_PADRAO == QStringLiteral("Impressora Padrão do Windows"))
        PrintFast1.PrinterPort.clear();
}

void ConfImpr(TPrintFast& PrintFast1, const bde::Table& parametros) {
    ConfImpr(PrintFast1, parametros.FieldByName(QStringLiteral("IMPRES_PADRAO")).AsString(),
             parametros.FieldByName(QStringLiteral("SAIDA_PADRAO")).AsString());
}

} // namespace printers
