#include "CampoSenha.h"

#include <QLineEdit>

namespace core {

void Maiusculas(QLineEdit* edit, int tamanho) {
    if (tamanho > 0) edit->setMaxLength(tamanho);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
        const QString alto = texto.toUpper();
        if (alto == texto) return;
        const int cursor = edit->cursorPosition();
        edit->setText(alto);
        edit->setCursorPosition(cursor);
    });
}

void CampoSenha(QLineEdit* edit, QChar mascara) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: %1;").arg(mascara.unicode()));
}

void MostraFoco(QWidget* janela) {
    janela->setAttribute(Qt::WA_KeyboardFocusChange, true);
}

} // namespace core
