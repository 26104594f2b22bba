/*
 * Turns a text file of "quantity;code" lines into a new sale order and then archives the file.
 * LeConfiguracao has to succeed first, as it sets the folder listed and the archive destination.
 * The user walks the folders through mostraPasta and escolhe, and BtnImportarClick does the rest
 * in a fixed order: LeArquivoSobMedida checks the whole text without writing, criaPedido stores
 * the order in one transaction, and arquiva moves the file once the order is in. m_pasta, the
 * folder on show, is what the file name is joined to.
 */
#include "TelaImportarSobMedida.h"

#include "Auto0041.h"
#include "PedidoRotinas.h"
#include "core/Auto0000.h"
#include "core/CampoSenha.h"
#include "platform/bde/Database.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace orders {

namespace {

const QString kConfiguracao = QStringLiteral("c:\\Sistema\\SobMedida.txt");
// Filter of the list and also what Edit1 holds while no file is chosen; BtnImportarClick compares
// against it.
const QString kMascara = QStringLiteral("*.txt");

// Kinds of row in FileListBox1, kept under kTipo. kNome holds the value to use, which for a drive
// differs from the text shown: "[-c-]" against "c:\".
enum TipoItem { Acima, Pasta, Arquivo, Unidade };
constexpr int kTipo = Qt::UserRole;
constexpr int kNome = Qt::UserRole + 1;

void avisoSobMedida(const QString& texto) {
    vcl::MessageDlg(texto, vcl::mtWarning, vcl::mbOK);
}

// A folder as the settings write it, without the separator at the end (but "c:\").
QString pastaNormal(QString pasta) {
    // Gives "c:\Pedidos" for "c:/Pedidos/" and "c:\" for "c:". A drive keeps its backslash because
    // "c:" alone means the current folder of that drive in Windows.
    pasta.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (pasta.endsWith(QLatin1Char('\\')) && !pasta.endsWith(QLatin1String(":\\")) && pasta.size() > 1)
        pasta.chop(1);
    if (pasta.size() == 2 && pasta.at(1) == QLatin1Char(':')) pasta += QLatin1Char('\\');
    return pasta;
}

QString juntaCaminho(const QString& pasta, const QString& nome) {
    // A drive root already ends in a backslash, so none is added: "c:\" and "a.txt" give
    // "c:\a.txt".
    return pasta.endsWith(QLatin1Char('\\')) ? pasta + nome : pasta + QLatin1Char('\\') + nome;
}

// "c:\Sistema\Pedidos" gives "c:\Sistema", and "c:\Sistema" gives "c:\", where pastaNormal leaves
// the backslash. A root is its own parent.
QString pastaAcima(const QString& pasta) {
    const int barra = pasta.lastIndexOf(QLatin1Char('\\'));
    if (barra < 0 || pasta.endsWith(QLatin1String(":\\"))) return pasta;
    return pastaNormal(pasta.left(barra + 1));
}

bool naRaiz(const QString& pasta) {
    return pasta.endsWith(QLatin1String(":\\")) || !pasta.contains(QLatin1Char('\\'));
}

} // namespace

// Works in memory, apart from the product lookups. A filled recusa means the file is refused and
// the lines gathered so far must not be used; avisos tell of lines left out while the rest goes
// on. A product appears once in the result, with its quantities added up.
LeituraSobMedida LeArquivoSobMedida(const QStringList& texto, const QString& arquivo, int limite) {
    LeituraSobMedida leitura;
    auto linhaDoProduto = [&leitura](const QString& codigo) {
        for (int i = 0; i < leitura.linhas.size(); ++i)
            if (leitura.linhas.at(i).produto.trimmed() == codigo.trimmed()) return i;
        return -1;
    };
    for (int n = 0; n < texto.size(); ++n) {
        const QString& linha = texto.at(n);
        if (linha.isEmpty()) continue;
        // Without ";" the whole line is the code, with no quantity.
        const int ponto = linha.lastIndexOf(QLatin1Char(';'));
        const QString codigo = ponto < 0 ? linha : linha.mid(ponto + 1);
        const QString digitada = ponto < 0 ? QString() : linha.left(ponto);
        double quantidade = 0;
        if (!digitada.trimmed().isEmpty()) {
            bool ok = false;
            // Points are thousands separators and are taken out, so "1.250" reads as 1250, and for
            // a product sold by the metre ends as 1.25. isfinite also refuses infinities and NaN.
            quantidade = rtl::StrToFloat(QString(digitada).remove(QLatin1Char('.')), &ok);
            if (!ok || !std::isfinite(quantidade)) {
                leitura.recusa =
                    QStringLiteral("A quantidade \"%1\" da linha %2 do arquivo %3 não é um número. "
                                   "Nada foi importado.")
                        .arg(digitada)
                        .arg(n + 1)
                        .arg(arquivo);
                return leitura;
            }
        }
        const QVariant produto = LeCadastro(QStringLiteral("ACADPROD.DB"), QStringLiteral("CODIGO"), {codigo},
                                            QStringLiteral("NOME;PRECO_VEND;UNIDADE"));
        if (produto.isNull()) {
            leitura.avisos << QStringLiteral("Produto Não Encontrado: ") + codigo;
            continue;
        }
        const QVariantList dados = produto.toList();
        const QString unidade = dados.value(2).toString().trimmed();
        // Products sold by the metre come in thousandths.
        if (unidade == QLatin1String("MT") || unidade == QLatin1String("ML")) quantidade *= 0.001;
        const int existente = linhaDoProduto(codigo);
        if (existente >= 0) {
            // A negative quantity may reduce a product already read: 5 and then -2 leave 3, while
            // 5 and then -5 would leave nothing, so the 5 stays and a warning is added.
            const double soma = leitura.linhas.at(existente).quantidade + quantidade;
            if (soma > 0)
                leitura.linhas[existente].quantidade = soma;
            else
                leitura.avisos << QStringLiteral("Quantidade deve ser maior que 0");
            continue;
        }
        // A repeated product never gets here, so it does not count towards the limit; a limite of
        // 0 or less means no limit. The test comes before the quantity one, so a new product past
        // the limit refuses the file even with no quantity.
        if (limite > 0 && leitura.linhas.size() == limite) {
            leitura.recusa =
                QStringLiteral("Atingiu limite de Itens por Nota Fiscal: a linha %1 do arquivo %2 "
                               "passa de %3 produtos. Nada foi importado.")
                    .arg(n + 1)
                    .arg(arquivo)
                    .arg(limite);
            return leitura;
        }
        if (quantidade <= 0) {
            leitura.avisos << QStringLiteral("Quantidade deve ser maior que 0");
            continue;
        }
        leitura.linhas << LinhaSobMedida{codigo, dados.value(0).toString(), quantidade,
                                         dados.value(1).toDouble()};
    }
    return leitura;
}

TFImportaSobMedida::TFImportaSobMedida(TPedd_OS* tela) : vcl::TForm(tela), m_tela(tela) {
    setObjectName(QStringLiteral("FImportaSobMedida"));
    SetCaption(QStringLiteral("Sob Medida - Importar"));
    SetPosition(vcl::poScreenCenter);
    SetBorderStyle(vcl::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);

    DirLabel = new QLabel(this);
    DirLabel->setObjectName(QStringLiteral("DirLabel"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    const int letra = fontMetrics().averageCharWidth();
    FileListBox1->setMinimumSize(letra * 46, fontMetrics().height() * 14);
    Edit1 = new QLineEdit(kMascara, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BtnImportar = new QPushButton(QStringLiteral("Importar"), this);
    BtnImportar->setObjectName(QStringLiteral("BtnImportar"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* b : {BtnImportar, BtnCancelar})
        b->setAutoDefault(false);

    auto* lista = new QVBoxLayout;
    lista->addWidget(new QLabel(QStringLiteral("Pasta:"), this));
    lista->addWidget(DirLabel);
    auto* rotulo = new QLabel(QStringLiteral("&Arquivos:"), this);
    rotulo->setBuddy(FileListBox1);
    lista->addWidget(rotulo);
    lista->addWidget(FileListBox1, 1);
    auto* nome = new QLabel(QStringLiteral("&Nome do arquivo:"), this);
    nome->setBuddy(Edit1);
    lista->addWidget(nome);
    lista->addWidget(Edit1);
    auto* botoes = new QVBoxLayout;
    botoes->addWidget(BtnImportar);
    botoes->addWidget(BtnCancelar);
    botoes->addStretch();
    auto* tudo = new QHBoxLayout(this);
    tudo->addLayout(lista, 1);
    tudo->addLayout(botoes);
    tudo->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(FileListBox1, Edit1);
    setTabOrder(Edit1, BtnImportar);
    setTabOrder(BtnImportar, BtnCancelar);

    // Enter in the file name imports, as the dialog's default.
    SetEnterMovesNext(Edit1, false);
    SetDefaultButton(BtnImportar);
    SetCancelButton(BtnCancelar);
    connect(BtnImportar, &QPushButton::clicked, this, &TFImportaSobMedida::BtnImportarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFImportaSobMedida::BtnCancelarClick);
    // Moving through the list fills in the name for files and leaves it alone for folders and
    // drives. item is null when the list has no current row.
    connect(FileListBox1, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && item->data(kTipo).toInt() == Arquivo) Edit1->setText(item->data(kNome).toString());
    });
    connect(FileListBox1, &QListWidget::itemActivated, this, &TFImportaSobMedida::escolhe);
}

// Reports its own failures, so a false result needs no further message; m_arquivo and m_pasta are
// set on success.
bool TFImportaSobMedida::LeConfiguracao() {
    bool ok = false;
    Memo1 = win::readTextLines(win::mapPath(kConfiguracao), &ok);
    if (!ok) {
        avisoSobMedida(QStringLiteral("Não foi possível ler o arquivo de configuração ") + kConfiguracao +
                       QLatin1Char('.'));
        return false;
    }
    if (Memo1.size() < 2) {
        avisoSobMedida(
            QStringLiteral("O arquivo de configuração %1 deve ter duas linhas: a pasta dos pedidos "
                           "sob medida e a pasta onde eles são arquivados.")
                .arg(kConfiguracao));
        return false;
    }
    const QString pasta = pastaNormal(Memo1.at(0).trimmed());
    if (pasta.isEmpty() || !QFileInfo(win::mapPath(pasta)).isDir()) {
        avisoSobMedida(QStringLiteral("A pasta \"%1\", da primeira linha de %2, não existe.")
                           .arg(Memo1.at(0).trimmed(), kConfiguracao));
        return false;
    }
    // Kept as typed, without pastaNormal, because arquiva puts the file name straight after it.
    // The last backslash therefore matters: "c:\Feitos\" archives inside that folder, while
    // "c:\Feitos\x" archives there too but puts an x before the name.
    m_arquivo = Memo1.at(1).trimmed();
    mostraPasta(pasta);
    return true;
}

void TFImportaSobMedida::FormShow() {
    core::MostraFoco(this);
    FileListBox1->setFocus();
}

void TFImportaSobMedida::FormClose(vcl::TCloseAction& action) {
    // The order screen's flag is lowered however the form is closed. caHide keeps the object
    // alive, so Importou can still be read afterwards.
    m_tela->ImportacaoSobMedida = false;
    action = vcl::caHide;
}

// The folder's parent, its folders and its "*.txt" files, and the workstation's drives.
void TFImportaSobMedida::mostraPasta(const QString& pasta) {
    m_pasta = pasta;
    DirLabel->setText(pasta);
    // Back to the mask, so a name chosen in another folder cannot be joined to this one.
    Edit1->setText(kMascara);
    FileListBox1->clear();
    QStyle* estilo = style();
    auto item = [this](const QIcon& icone, const QString& texto, TipoItem tipo, const QString& nome) {
        auto* i = new QListWidgetItem(icone, texto, FileListBox1);
        i->setData(kTipo, tipo);
        i->setData(kNome, nome);
    };
    if (!naRaiz(pasta))
        item(estilo->standardIcon(QStyle::SP_FileDialogToParent), QStringLiteral(".."), Acima, {});
    const QDir dir(win::mapPath(pasta));
    for (const QString& nome :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        item(estilo->standardIcon(QStyle::SP_DirIcon), nome, Pasta, nome);
    for (const QString& nome : dir.entryList({kMascara}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        item(estilo->standardIcon(QStyle::SP_FileIcon), nome, Arquivo, nome);
    // Folders named by a single letter under rootFolder stand for the drives: "C" is listed as
    // "[-c-]" and opens "c:\".
    const QDir raiz(win::rootFolder());
    for (const QString& nome : raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (nome.size() == 1 && nome.at(0).isLetter())
            item(estilo->standardIcon(QStyle::SP_DriveHDIcon), QStringLiteral("[-%1-]").arg(nome.toLower()),
                 Unidade, nome.toLower() + QStringLiteral(":\\"));
}

void TFImportaSobMedida::escolhe(QListWidgetItem* item) {
    if (!item) return;
    // Copied first: mostraPasta clears the list, which deletes item.
    const QString nome = item->data(kNome).toString();
    switch (item->data(kTipo).toInt()) {
    case Acima:
        mostraPasta(pastaAcima(m_pasta));
        break;
    case Pasta:
        mostraPasta(juntaCaminho(m_pasta, nome));
        break;
    case Unidade:
        mostraPasta(nome);
        break;
    default:
        Edit1->setText(nome);
        break;
    }
}

void TFImportaSobMedida::BtnImportarClick() {
    const QString nome = Edit1->text();
    if (nome == kMascara) {
        avisoSobMedida(QStringLiteral("Selecione um Arquivo!"));
        return;
    }
    const QString caminho = juntaCaminho(m_pasta, nome);
    const QString arquivo = win::mapPath(caminho);
    // isFile turns away folders and names that match nothing, since Edit1 can be typed in freely.
    if (nome.trimmed().isEmpty() || !QFileInfo(arquivo).isFile()) {
        avisoSobMedida(QStringLiteral("Arquivo Não Selecionado!"));
        return;
    }
    bool ok = false;
    Memo1 = win::readTextLines(arquivo, &ok);
    if (!ok) {
        avisoSobMedida(QStringLiteral("Não foi possível ler o arquivo ") + caminho + QLatin1Char('.'));
        return;
    }
    // The whole file is read before anything is written: a file refused leaves no order behind.
    const LeituraSobMedida leitura = LeArquivoSobMedida(Memo1, caminho, LimiteDeLinhas());
    // Tested before avisos, because a refused reading may carry warnings too.
    if (!leitura.recusa.isEmpty()) {
        avisoSobMedida(leitura.recusa);
        return;
    }
    for (const QString& aviso : leitura.avisos)
        avisoSobMedida(aviso);
    // On failure the file stays where it is and can be imported again.
    if (!criaPedido(leitura.linhas)) return;
    // The order is committed by now, so trouble in archiving brings a message and does not undo
    // the import.
    arquiva(arquivo, QFileInfo(arquivo).fileName());
    Importou = true;
    SetModalResult(vcl::mrOk);
}

void TFImportaSobMedida::BtnCancelarClick() {
    SetModalResult(vcl::mrCancel);
}

// The order and its lines are stored together or not at all, each line through the order screen's line
// computation, and the order is left being typed on the screen.
bool TFImportaSobMedida::criaPedido(const QList<LinhaSobMedida>& linhas) {
    bde::Table* pedidos = core::T_Inicial->wwtbl_pedidos;
    bde::Table* itens = m_tela->tbl_item;
    try {
        bde::Transaction transacao(*pedidos->database());
        m_tela->Edit_Pedido->setEnabled(true);
        // An emptied number followed by the field's exit handler makes the screen open a new
        // order; PedidoCriadoNoCampo tells whether it did. If not, the return drops the
        // transaction without a commit.
        m_tela->Edit_Pedido->clear();
        m_tela->Edit_PedidoExit();
        if (!m_tela->PedidoCriadoNoCampo) return false;
        for (const LinhaSobMedida& l : linhas) {
            itens->Append();
            itens->FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(l.produto);
            itens->FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(l.quantidade);
            itens->FieldByName(QStringLiteral("DESCRICAO")).SetAsString(l.nome);
            itens->FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(l.preco);
            itens->Post();
        }
        // The total needs the lines posted, and has to be inside the transaction with them.
        TotalizaPedido(*pedidos);
        pedidos->Edit();
        transacao.commit();
    } catch (const std::exception& e) {
        try {
            // transacao has gone out of scope by now, so the stored rows are already undone;
            // Cancel drops the pending edits and Refresh makes both tables show what remains.
            itens->Cancel();
            pedidos->Cancel();
            pedidos->Refresh();
            itens->Refresh();
        } catch (const bde::EDatabaseError&) {
            // The message below says what went wrong first.
        }
        const auto* b = dynamic_cast<const bde::EDatabaseError*>(&e);
        vcl::MessageDlg(b ? b->message() : QString::fromLocal8Bit(e.what()), vcl::mtError, vcl::mbOK);
        return false;
    }
    return true;
}

// Copied beside the other archived files, never over one of them; only a copy made frees the import folder.
void TFImportaSobMedida::arquiva(const QString& origem, const QString& nome) {
    const QString destino = m_arquivo + nome;
    const int barra = destino.lastIndexOf(QLatin1Char('\\'));
    const QString pastaDestino = barra < 0 ? destino : destino.left(barra + 1);
    const QString copia = win::mapPath(destino);
    QString falha;
    // A missing folder and a taken name are tested beforehand to give each its own message;
    // QFile::copy would refuse both without telling them apart.
    if (!QFileInfo(QFileInfo(copia).absolutePath()).isDir())
        falha =
            QStringLiteral("O arquivo %1 não foi arquivado: a pasta %2 não existe.").arg(nome, pastaDestino);
    else if (QFileInfo::exists(copia))
        falha = QStringLiteral("O arquivo %1 não foi arquivado: já existe um arquivo %2.").arg(nome, destino);
    else if (!QFile::copy(origem, copia))
        falha = QStringLiteral("Não foi possível copiar o arquivo %1 para %2.").arg(nome, destino);
    if (!falha.isEmpty()) {
        avisoSobMedida(falha + QStringLiteral(" Ele continua na pasta ") + m_pasta + QLatin1Char('.'));
        return;
    }
    // Removed after the copy, so a failure at any point leaves at least one file. If this fails,
    // both remain.
    if (!QFile::remove(origem))
        avisoSobMedida(
            QStringLiteral("O arquivo %1 foi arquivado em %2, mas não pôde ser apagado da pasta %3.")
                .arg(nome, destino, m_pasta));
}

} // namespace orders
