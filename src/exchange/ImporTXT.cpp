#include "ImporTXT.h"

#include "core/Registry.h"
#include "core/controls/Feedback.h"
#include "finance/Falhas.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Session.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <vector>

namespace exchange {

namespace {

struct Passo {
    const char* item;
    const char* mapa;
    const char* arquivo;
    const char* tabela;
};

constexpr Passo kPassos[] = {
    {"CLIENTES", "CMP1_DB", "\\ZGA\\CLIT.TXT", "ACADCLIE.DB"},
    {"FORNECEDORES", "CMP2_DB", "\\ZGA\\FORT.TXT", "ACADFORN.DB"},
    {"PRODUTOS", "CMP3_DB", "\\ZGA\\PROT.TXT", "ACADPROD.DB"},
    {"TRIBUT.PRODUTOS", "CMP4_DB", "\\ZGA\\TRIT.TXT", "APRDTRIB.DB"},
};
constexpr int kPassoTributos = 3;

// The write lock is held for a batch of lines at most this long, then left free for as long as the pause:
// another workstation's sale waiting for it (SQLite asks again within 25 ms early in a wait) gets in at
// once, and the window is painted meanwhile.
constexpr int kLoteMs = 25;
constexpr int kPausaMs = 30;

// A failure already worded for the user: the file, the line and its text, then the engine's words.
class ErroImportacao : public bde::EDatabaseError {
    using bde::EDatabaseError::EDatabaseError;
};

[[noreturn]] void falhaNaLinha(const QString& arquivo, int linha, const QString& texto,
                               const QString& motivo) {
    throw ErroImportacao(QStringLiteral("Importação de %1 interrompida na linha %2: \"%3\"\n%4")
                             .arg(arquivo, QString::number(linha), texto, motivo));
}

enum class Conversao { Nenhuma, Texto, Inteiro, Decimal, Data };

// Small integers, logicals, money, date-times, memos and the rest are left alone.
Conversao conversaoDe(bde::FieldType tipo) {
    switch (tipo) {
    case bde::FieldType::Alpha:
        return Conversao::Texto;
    case bde::FieldType::LongInt:
        return Conversao::Inteiro;
    case bde::FieldType::Number:
        return Conversao::Decimal;
    case bde::FieldType::Date:
        return Conversao::Data;
    default:
        return Conversao::Nenhuma;
    }
}

// The value a slice stores in a field of that kind; false with the runtime's words when it does not
// convert. Decimals carry two implied places.
bool converte(Conversao c, const QString& texto, QVariant& valor, QString& erro) {
    bool ok = true;
    switch (c) {
    case Conversao::Nenhuma:
    case Conversao::Texto:
        valor = texto;
        break;
    case Conversao::Inteiro:
        valor = rtl::StrToInt(texto, &ok);
        if (!ok) erro = QStringLiteral("'%1' is not a valid integer value.").arg(texto);
        break;
    case Conversao::Decimal:
        valor = rtl::StrToFloat(texto, &ok) / 100.0;
        if (!ok) erro = QStringLiteral("'%1' is not a valid floating point value.").arg(texto);
        break;
    case Conversao::Data:
        valor = rtl::StrToDate(texto, &ok);
        if (!ok) erro = QStringLiteral("'%1' is not a valid date.").arg(texto);
        break;
    }
    return ok;
}

// The characters of the line from position `de` (counted from 1), at most `qtde`: fewer, or none, past
// its end.
QString fatia(const QString& linha, int de, int qtde) {
    if (qtde <= 0) return {};
    return linha.mid(std::max(de, 1) - 1, qtde);
}

QString semBrancosAoFim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// TRIBUTO by the tax situation just read; empty leaves it as it was.
QString tributoDaSituacao(const QString& situacao) {
    if (situacao == QLatin1String("00") || situacao == QLatin1String("02"))
        return QStringLiteral("Tributado");
    if (situacao == QLatin1String("04")) return QStringLiteral("Isento");
    if (situacao == QLatin1String("05")) return QStringLiteral("Não Incidente");
    if (situacao == QLatin1String("06")) return QStringLiteral("Subst. Tributária");
    return {};
}

// One row of a field map and the register's field it names (none: the row is left out).
struct CampoMapeado {
    int de = 0;
    int qtde = 0;
    bde::Field* campo = nullptr;
    Conversao conversao = Conversao::Nenhuma;
};

// The field of that name as the table has it, matched exactly (letter case counts).
bde::Field* campoExato(const bde::Table& tabela, const QString& nome) {
    for (int i = 0; i < tabela.FieldCount(); ++i)
        if (tabela.Fields(i)->FieldName() == nome) return tabela.Fields(i);
    return nullptr;
}

// Lets the window paint and its timers run, without taking the user's keys or clicks.
void processaMensagens(int ms = 0) {
    if (ms <= 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

QLabel* titulo(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setPointSize(20);
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: navy"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

TImportar_TXT::TImportar_TXT(QWidget* owner) : vcl::TForm(owner) {
    setObjectName(QStringLiteral("TImportar_TXT"));
    SetCaption(QStringLiteral("Importação de Dados"));
    SetBorderStyle(vcl::bsSingle);
    SetPosition(vcl::poMainFormCenter);

    T_DB = new bde::Query(this);
    T_DB->setObjectName(QStringLiteral("T_DB"));
    T_DB->SetDatabaseName(QStringLiteral("IMPEXPP"));
    T_SIS = new bde::Table(this);
    T_SIS->setObjectName(QStringLiteral("T_SIS"));
    T_SIS->SetDatabaseName(QStringLiteral("KALMIRO"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    for (const Passo& p : kPassos)
        ListBox1->addItem(QLatin1String(p.item));
    ListBox1->hide();

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEnabled(false);
    for (QLineEdit* e : {Edit1, Edit2})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 22);
    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Raised);
    Panel2->setAlignment(Qt::AlignCenter);
    Panel2->setMinimumHeight(28);
    NeatoMeter1 = new core::TNeatoMeter(this);
    NeatoMeter1->setObjectName(QStringLiteral("NeatoMeter1"));
    NeatoMeter1->SetCompleted(0);
    NeatoMeter1->setMinimumHeight(24);

    auto* titulos = new QHBoxLayout;
    for (const char* t : {"IMPORTAÇÃO", "DE", "DADOS"})
        titulos->addWidget(titulo(QString::fromUtf8(t), this));
    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Arquivo a Importar:"), this), 0, 0);
    campos->addWidget(Edit1, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Arquivo Importado:"), this), 1, 0);
    campos->addWidget(Edit2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titulos);
    layout->addLayout(campos);
    layout->addWidget(Panel2);
    layout->addWidget(NeatoMeter1);
    layout->addWidget(ListBox1);
}

void TImportar_TXT::FormClose(vcl::TCloseAction& action) {
    action = vcl::caFree;
}

void TImportar_TXT::Principal() {
    m_importados.clear();
    if (!isVisible()) Show();
    // Closed whatever happens: a failure still reaches the caller, which keeps the files.
    struct Fecha {
        TImportar_TXT* tela;
        ~Fecha() { tela->Close(); }
    } fecha{this};
    T_DB->SetDatabaseName(QStringLiteral("IMPEXPP"));
    for (int i = 0; i < int(std::size(kPassos)); ++i) {
        const Passo& p = kPassos[i];
        const QString arquivo = QLatin1String(p.arquivo);
        try {
            T_DB->Close();
            // The maps belong to the installation: a missing one is reported, never created.
            const QString mapa = QLatin1String(p.mapa);
            const QString banco = bde::Session::instance().fileFor(QStringLiteral("IMPEXPP"));
            if (!QFileInfo::exists(banco) ||
                !bde::Session::instance().database(QStringLiteral("IMPEXPP")).tableExists(mapa))
                throw ErroImportacao(
                    QStringLiteral("Importação de %1 interrompida:\nOs mapas de campos dos arquivos da "
                                   "contabilidade não foram encontrados: falta a tabela %2 em %3 (instalada "
                                   "com o sistema; veja o README).")
                        .arg(arquivo, mapa, QDir::toNativeSeparators(banco)));
            T_DB->SetSQL(QStringLiteral("SELECT DB, DE, QTDE FROM ") + mapa);
            T_DB->Open();
            Edit1->setText(arquivo);
            processaMensagens();
            ListBox1->setCurrentRow(i);
            ListBox1DblClick();
            BitBtn3Click();
        } catch (const ErroImportacao&) {
            throw;
        } catch (const std::exception&) {
            throw ErroImportacao(QStringLiteral("Importação de %1 interrompida:\n%2")
                                     .arg(arquivo, finance::MensagemDaFalha(std::current_exception())));
        }
    }
}

void TImportar_TXT::ListBox1DblClick() {
    const int i = ListBox1->currentRow();
    if (i < 0 || i >= int(std::size(kPassos))) return;
    T_SIS->Close();
    T_SIS->SetTableName(QLatin1String(kPassos[i].tabela));
    Edit2->setText(QLatin1String(kPassos[i].tabela));
    Panel2->setText(QStringLiteral("Campos de ") + ListBox1->item(i)->text());
    T_SIS->Open();
}

void TImportar_TXT::BitBtn3Click() {
    struct LinhaMapa {
        QString db;
        int de, qtde;
    };
    std::vector<LinhaMapa> mapa;
    for (T_DB->First(); !T_DB->Eof(); T_DB->Next())
        mapa.push_back({semBrancosAoFim(T_DB->FieldByName(QStringLiteral("DB")).AsString()),
                        T_DB->FieldByName(QStringLiteral("DE")).AsInteger(),
                        T_DB->FieldByName(QStringLiteral("QTDE")).AsInteger()});
    if (std::none_of(mapa.begin(), mapa.end(), [](const LinhaMapa& m) { return m.qtde != 0; })) {
        vcl::MessageDlg(QStringLiteral("É necessário informar o DE e QTDE para executar importação"),
                        vcl::mtWarning, vcl::mbOK);
        return;
    }
    const QString nome = Edit1->text();
    const QString arquivo = win::mapPath(nome);
    if (!QFileInfo(arquivo).isFile()) return;
    {
        // A file in UTF-8 read as the Western code page would store every accent as two letters and
        // shift every field after it.
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly) && f.read(3) == QByteArray("\xEF\xBB\xBF"))
            throw ErroImportacao(
                QStringLiteral("Importação de %1 interrompida:\nO arquivo está em UTF-8 "
                               "(começa com a marca BOM) e a importação lê somente o código "
                               "de página Ocidental (Windows-1252); nada dele foi importado.")
                    .arg(nome));
    }
    bool lido = false;
    const QStringList lidas = win::readTextLines(arquivo, &lido);
    if (!lido) {
        // Taken away meanwhile (another workstation imported it): as if it had not been there.
        if (!QFileInfo::exists(arquivo)) return;
        throw ErroImportacao(
            QStringLiteral("Importação de %1 interrompida: o arquivo não pôde ser lido.").arg(nome));
    }
    // Blank lines (a file ending in an empty line, a line of spaces) hold no register row.
    QStringList linhas;
    QList<int> numeros; // each line's number in the file
    for (int i = 0; i < lidas.size(); ++i) {
        if (lidas.at(i).trimmed().isEmpty()) continue;
        linhas << lidas.at(i);
        numeros << i + 1;
    }

    const int passo = ListBox1->currentRow();
    const bool tributos = passo == kPassoTributos;
    bde::Field* tributo = tributos ? campoExato(*T_SIS, QStringLiteral("TRIBUTO")) : nullptr;
    std::vector<CampoMapeado> campos;
    for (const LinhaMapa& m : mapa) {
        // A row without a length or starting before the line holds no slice: it is left out, never read
        // as an empty value or from another position.
        if (m.qtde <= 0 || m.de < 1) continue;
        CampoMapeado c{m.de, m.qtde, campoExato(*T_SIS, m.db), Conversao::Nenhuma};
        if (c.campo) c.conversao = conversaoDe(c.campo->DataType());
        if (c.conversao != Conversao::Nenhuma) campos.push_back(c);
    }
    // The key: the first map row starting at position 1 (whatever its length).
    const auto linhaChave =
        std::find_if(mapa.begin(), mapa.end(), [](const LinhaMapa& m) { return m.de == 1; });
    bde::Field* chave = linhaChave == mapa.end() ? nullptr : campoExato(*T_SIS, linhaChave->db);
    const int tamanhoChave = linhaChave == mapa.end() ? 0 : linhaChave->qtde;
    // Without a key slice every line would find the same row.
    if (linhaChave != mapa.end() && tamanhoChave <= 0)
        throw ErroImportacao(
            QStringLiteral("Importação de %1 interrompida:\nA linha do campo chave do mapa %2 "
                           "(DB %3, DE 1, QTDE %4) não tem comprimento; nada do arquivo foi "
                           "importado.")
                .arg(nome, QLatin1String(kPassos[passo].mapa), linhaChave->db,
                     QString::number(tamanhoChave)));
    const Conversao conversaoChave = chave ? conversaoDe(chave->DataType()) : Conversao::Nenhuma;
    // The value looked up and stored: the slice without its trailing blanks, as the field holds it.
    const auto valorChave = [&](const QString& linha, QVariant& valor, QString& erro) {
        QString texto = semBrancosAoFim(fatia(linha, 1, tamanhoChave));
        if (chave->DataType() == bde::FieldType::Alpha && chave->Size() > 0)
            texto = semBrancosAoFim(texto.left(chave->Size()));
        return converte(conversaoChave, texto, valor, erro);
    };

    // Counting pass: every line is checked before the register is touched.
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        if (linhaChave == mapa.end())
            falhaNaLinha(
                nome, numeros.at(i), linha,
                QStringLiteral("O mapa %1 não tem a linha do campo chave (DE 1). Dataset not in edit "
                               "or insert mode.")
                    .arg(QLatin1String(kPassos[passo].mapa)));
        if (!chave)
            falhaNaLinha(nome, numeros.at(i), linha,
                         QStringLiteral("Field '%1' not found.").arg(linhaChave->db));
        QVariant valor;
        QString erro;
        if (!valorChave(linha, valor, erro)) falhaNaLinha(nome, numeros.at(i), linha, erro);
        for (const CampoMapeado& c : campos)
            if (!converte(c.conversao, fatia(linha, c.de, c.qtde), valor, erro))
                falhaNaLinha(nome, numeros.at(i), linha, erro);
        if (i % 1024 == 1023) processaMensagens();
    }

    // Short transactions, each line's lookup with its write: two workstations importing at once never
    // add a key twice, and nobody waits long for the write lock.
    bde::Database& db = *T_SIS->database();
    const qint64 total = linhas.size();
    qint64 feitas = 0;
    while (feitas < total) {
        bde::Transaction lote(db);
        QElapsedTimer relogio;
        relogio.start();
        do {
            const QString& linha = linhas.at(feitas);
            try {
                QVariant valor;
                QString erro;
                valorChave(linha, valor, erro);
                if (T_SIS->Locate(chave->FieldName(), {valor}))
                    T_SIS->Edit();
                else
                    T_SIS->Append();
                for (const CampoMapeado& c : campos) {
                    QVariant v;
                    converte(c.conversao, fatia(linha, c.de, c.qtde), v, erro);
                    c.campo->SetValue(v);
                    if (tributo && c.campo->FieldName() == QLatin1String("COD_STRIB")) {
                        const QString t = tributoDaSituacao(semBrancosAoFim(c.campo->AsString()));
                        if (!t.isEmpty()) tributo->SetAsString(t);
                    }
                }
                if (conversaoChave != Conversao::Nenhuma) chave->SetValue(valor);
                T_SIS->Post();
            } catch (const std::exception&) {
                if (T_SIS->State() == bde::DataSetState::Edit || T_SIS->State() == bde::DataSetState::Insert)
                    T_SIS->Cancel();
                // The lines before it stay.
                lote.commit();
                falhaNaLinha(nome, numeros.at(feitas), linha,
                             finance::MensagemDaFalha(std::current_exception()));
            }
            ++feitas;
        } while (feitas < total && relogio.elapsed() < kLoteMs);
        lote.commit();
        NeatoMeter1->SetCompleted(int(feitas * 100 / total));
        processaMensagens(feitas < total ? kPausaMs : 0);
    }
    m_importados << arquivo;
}

void RegistraImporTXT() {
    core::RegisterForm(QStringLiteral("TImportar_TXT"),
                       [](QWidget* owner) { return new TImportar_TXT(owner); });
    core::RegisterRoutine(QStringLiteral("TImportar_TXT"), core::Rotina::Principal,
                          &TImportar_TXT::Principal);
}

} // namespace exchange
