<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>About</name>
    <message>
        <source>Phone messages by office mail</source>
        <translation>Mensajes por correo de oficina</translation>
    </message>
    <message>
        <source>Made by the Callnote developers</source>
        <translation>Hecho por los desarrolladores de Callnote</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Closes this box</source>
        <translation>Cierra este cuadro</translation>
    </message>
    <message>
        <source>About Callnote</source>
        <translation>Acerca de Callnote</translation>
    </message>
    <message>
        <source>The program&apos;s name, version and makers</source>
        <translation>Nombre, versión y autores del programa</translation>
    </message>
</context>
<context>
    <name>AutoDial</name>
    <message>
        <source>Autodial</source>
        <translation>Marcación</translation>
    </message>
    <message>
        <source>&amp;Use Prefix</source>
        <translation>&amp;Usar prefijo</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Número:</translation>
    </message>
    <message>
        <source>Pre&amp;fix:</source>
        <translation>Pre&amp;fijo:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Setup &gt;&gt;</source>
        <translation>&amp;Módem &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Save Setup</source>
        <translation>Guar&amp;dar</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Puerto:</translation>
    </message>
    <message>
        <source>&amp;Baud:</source>
        <translation>&amp;Baudios:</translation>
    </message>
    <message>
        <source>&amp;Dial String:</source>
        <translation>Ma&amp;rcar:</translation>
    </message>
    <message>
        <source>&amp;Hangup:</source>
        <translation>C&amp;olgar:</translation>
    </message>
    <message>
        <source>Phone &amp;app</source>
        <translation>App &amp;tel.</translation>
    </message>
    <message>
        <source>Dial with the phone app instead of the modem</source>
        <translation>Marcar con la aplicación de teléfono en lugar del módem</translation>
    </message>
    <message>
        <source>Dial with the phone app</source>
        <translation>Marcar con la aplicación de teléfono</translation>
    </message>
    <message>
        <source>The phone number the modem dials</source>
        <translation>El número de teléfono que marca el módem</translation>
    </message>
    <message>
        <source>Digits dialled before the number, such as one for an outside line</source>
        <translation>Dígitos que se marcan antes del número, como el de la línea exterior</translation>
    </message>
    <message>
        <source>Dials the prefix before the number</source>
        <translation>Marca el prefijo antes del número</translation>
    </message>
    <message>
        <source>Dials the number</source>
        <translation>Marca el número</translation>
    </message>
    <message>
        <source>Closes the dialer without dialling</source>
        <translation>Cierra el marcador sin marcar</translation>
    </message>
    <message>
        <source>Shows the modem setup</source>
        <translation>Muestra la configuración del módem</translation>
    </message>
    <message>
        <source>The serial port the modem is on</source>
        <translation>El puerto serie del módem</translation>
    </message>
    <message>
        <source>The speed of the serial port</source>
        <translation>La velocidad del puerto serie</translation>
    </message>
    <message>
        <source>The modem command that dials, put before the number</source>
        <translation>La orden del módem que marca, antepuesta al número</translation>
    </message>
    <message>
        <source>The modem command that hangs up</source>
        <translation>La orden del módem que cuelga</translation>
    </message>
    <message>
        <source>Keeps the modem setup for later calls</source>
        <translation>Guarda la configuración del módem para próximas llamadas</translation>
    </message>
    <message>
        <source>Number to dial</source>
        <translation>Número que marcar</translation>
    </message>
    <message>
        <source>The number and its prefix</source>
        <translation>El número y su prefijo</translation>
    </message>
    <message>
        <source>Modem setup</source>
        <translation>Configuración del módem</translation>
    </message>
    <message>
        <source>The port, speed and commands for the modem</source>
        <translation>El puerto, la velocidad y las órdenes del módem</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>CallControl</name>
    <message>
        <source>Waiting for %1 to answer</source>
        <translation>Esperando a que %1 responda</translation>
    </message>
    <message>
        <source>Waiting for %1 to accept the connection</source>
        <translation>Esperando a que %1 acepte la conexión</translation>
    </message>
    <message>
        <source>Waiting for %1 to sign you in: finish the sign-in in your web browser</source>
        <translation>Esperando a que %1 inicie su sesión: termine el inicio de sesión en su navegador web</translation>
    </message>
    <message>
        <source>Waiting for %1 to sign you in: on any device, open %2 and enter the code %3</source>
        <translation>Esperando a que %1 inicie su sesión: en cualquier dispositivo, abra %2 e introduzca el código %3</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to answer.</source>
        <translation>Cancelado mientras se esperaba a que %1 respondiera.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to accept the connection.</source>
        <translation>Cancelado mientras se esperaba a que %1 aceptara la conexión.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to sign you in: finish the sign-in in your web browser.</source>
        <translation>Cancelado mientras se esperaba a que %1 iniciara su sesión: termine el inicio de sesión en su navegador web.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to sign you in: on any device, open %2 and enter the code %3.</source>
        <translation>Cancelado mientras se esperaba a que %1 iniciara su sesión: en cualquier dispositivo, abra %2 e introduzca el código %3.</translation>
    </message>
</context>
<context>
    <name>Callers</name>
    <message>
        <source>You must add a new record or quit.</source>
        <translation>Debe añadir un registro nuevo o salir.</translation>
    </message>
    <message>
        <source>Browse Callers</source>
        <translation>Examinar llamantes</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Ac&amp;tualizar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>A&amp;nterior</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Siguiente</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>F&amp;ind Next</source>
        <translation>&amp;Otra vez</translation>
    </message>
    <message>
        <source>Search String: [NONE]</source>
        <translation>Texto buscado: [NINGUNO]</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>No&amp;mbre:</translation>
    </message>
    <message>
        <source>C&amp;ompany:</source>
        <translation>Em&amp;presa:</translation>
    </message>
    <message>
        <source>P&amp;hone:</source>
        <translation>Telé&amp;fono:</translation>
    </message>
    <message>
        <source>Callers</source>
        <translation>Llamantes</translation>
    </message>
    <message>
        <source>The caller&apos;s name</source>
        <translation>El nombre del llamante</translation>
    </message>
    <message>
        <source>The caller&apos;s company</source>
        <translation>La empresa del llamante</translation>
    </message>
    <message>
        <source>The caller&apos;s phone number</source>
        <translation>El número de teléfono del llamante</translation>
    </message>
    <message>
        <source>Starts a new caller</source>
        <translation>Crea un llamante nuevo</translation>
    </message>
    <message>
        <source>Saves the changes to this caller</source>
        <translation>Guarda los cambios de este llamante</translation>
    </message>
    <message>
        <source>Deletes this caller</source>
        <translation>Elimina este llamante</translation>
    </message>
    <message>
        <source>Throws away the changes to this caller</source>
        <translation>Descarta los cambios de este llamante</translation>
    </message>
    <message>
        <source>Goes to the previous caller</source>
        <translation>Va al llamante anterior</translation>
    </message>
    <message>
        <source>Goes to the next caller</source>
        <translation>Va al llamante siguiente</translation>
    </message>
    <message>
        <source>Closes the caller browser</source>
        <translation>Cierra el examinador de llamantes</translation>
    </message>
    <message>
        <source>Looks for a caller by name</source>
        <translation>Busca un llamante por su nombre</translation>
    </message>
    <message>
        <source>Looks for the next caller with the same name</source>
        <translation>Busca el siguiente llamante con el mismo nombre</translation>
    </message>
    <message>
        <source>File is Empty</source>
        <translation>El archivo está vacío</translation>
    </message>
    <message>
        <source>There is already a caller with this name.</source>
        <translation>Ya hay un llamante con este nombre.</translation>
    </message>
    <message>
        <source>Enter another name or cancel.</source>
        <translation>Escriba otro nombre o cancele.</translation>
    </message>
    <message>
        <source>Data Access Error</source>
        <translation>Error de acceso a los datos</translation>
    </message>
    <message>
        <source>File is empty</source>
        <translation>El archivo está vacío</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this record?</source>
        <translation>¿Seguro que desea eliminar este registro?</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Eliminar registro</translation>
    </message>
    <message>
        <source>No record is selected.</source>
        <translation>No hay ningún registro seleccionado.</translation>
    </message>
    <message>
        <source>You must add a new record or quit</source>
        <translation>Debe añadir un registro nuevo o salir</translation>
    </message>
    <message>
        <source>Enter name (or part of name) to find:</source>
        <translation>Escriba el nombre (o parte del nombre) que buscar:</translation>
    </message>
    <message>
        <source>Find Caller</source>
        <translation>Buscar llamante</translation>
    </message>
    <message>
        <source>Search String: %1</source>
        <translation>Texto buscado: %1</translation>
    </message>
    <message>
        <source>No Match</source>
        <translation>Sin coincidencias</translation>
    </message>
    <message>
        <source>Error Opening Caller Lookup Table</source>
        <translation>Error al abrir la tabla de llamantes</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Error de la base de datos</translation>
    </message>
    <message>
        <source>Err Opening Caller Database.</source>
        <translation>Error al abrir la base de datos de llamantes.</translation>
    </message>
    <message>
        <source>Error Adding Caller to Database.</source>
        <translation>Error al añadir el llamante a la base de datos.</translation>
    </message>
    <message>
        <source>Error Saving Changes to Caller.</source>
        <translation>Error al guardar los cambios del llamante.</translation>
    </message>
    <message>
        <source>Caller Lookup cannot be enabled because the file %1 is missing</source>
        <translation>No se puede activar la búsqueda de llamantes porque falta el archivo %1</translation>
    </message>
    <message>
        <source>Caller Lookup is not enabled.  Select &apos;Caller Lookup Options&apos; from the Options Menu to enable Caller Lookup.</source>
        <translation>La búsqueda de llamantes no está activada.  Elija «Búsqueda de llamantes...» en el menú Opciones para activarla.</translation>
    </message>
</context>
<context>
    <name>Desk</name>
    <message>
        <source>Invalid Message ID</source>
        <translation>Identificador de mensaje no válido</translation>
    </message>
    <message>
        <source>The selected phone message is invalid.</source>
        <translation>El mensaje telefónico seleccionado no es válido.</translation>
    </message>
    <message>
        <source>%1 phone message(s) could not be marked read.  Error No.</source>
        <translation>No se pudieron marcar como leídos %1 mensaje(s) telefónico(s).  Error n.º</translation>
    </message>
    <message>
        <source>Error Saving Message.  Error No. </source>
        <translation>Error al guardar el mensaje.  Error n.º </translation>
    </message>
    <message>
        <source>There was an error saving this message.  Error #</source>
        <translation>Se produjo un error al guardar este mensaje.  Error n.º</translation>
    </message>
    <message>
        <source>Select a message to delete</source>
        <translation>Seleccione el mensaje que desea eliminar</translation>
    </message>
    <message>
        <source>Are You Sure You Want To Delete This Message?</source>
        <translation>¿Seguro que desea eliminar este mensaje?</translation>
    </message>
    <message>
        <source>Delete Message</source>
        <translation>Eliminar mensaje</translation>
    </message>
    <message>
        <source>Error Deleting Message.  Error No. </source>
        <translation>Error al eliminar el mensaje.  Error n.º </translation>
    </message>
    <message>
        <source>Invalid Mail Recipient.  Try Again?</source>
        <translation>Destinatario no válido.  ¿Volver a intentarlo?</translation>
    </message>
    <message>
        <source>Invalid Recipient</source>
        <translation>Destinatario no válido</translation>
    </message>
    <message>
        <source>You must enter the name of the person to send this message to.</source>
        <translation>Debe escribir el nombre de la persona a la que enviar este mensaje.</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Nombre no válido</translation>
    </message>
    <message>
        <source>There was an error sending this message.  Error </source>
        <translation>Se produjo un error al enviar este mensaje.  Error </translation>
    </message>
    <message>
        <source>A phone message can go to at most 10 names.</source>
        <translation>Un mensaje telefónico puede ir a 10 nombres como máximo.</translation>
    </message>
    <message>
        <source>Error logging in to Mail session.  Error #</source>
        <translation>Error al iniciar la sesión de correo.  Error n.º</translation>
    </message>
    <message>
        <source>Are you sure you need to re-login to the mail server?

You should do so only if your connection to the mail server has been lost.</source>
        <translation>¿Seguro que necesita volver a conectarse al servidor de correo?

Hágalo solo si se ha perdido la conexión con el servidor de correo.</translation>
    </message>
    <message>
        <source>Login Has Failed.</source>
        <translation>No se pudo iniciar la sesión.</translation>
    </message>
    <message>
        <source>Error Reading Phone Messages.  Error No.</source>
        <translation>Error al leer los mensajes telefónicos.  Error n.º</translation>
    </message>
    <message>
        <source>Error Sending Message.   Error Occurred While</source>
        <translation>Error al enviar el mensaje.   Error producido al</translation>
    </message>
    <message>
        <source> Checking For Recipient.   </source>
        <translation> comprobar el destinatario.   </translation>
    </message>
    <message>
        <source> Checking Time And Date Stamp.  </source>
        <translation> comprobar la fecha y la hora.  </translation>
    </message>
    <message>
        <source> Building Recipient Structure.  </source>
        <translation> preparar los destinatarios.  </translation>
    </message>
    <message>
        <source> Setting Up the TO: List.  </source>
        <translation> preparar la lista Para:.  </translation>
    </message>
    <message>
        <source> Getting Text of Message.  </source>
        <translation> leer el texto del mensaje.  </translation>
    </message>
    <message>
        <source> Setting the Mail Message Fields.  </source>
        <translation> rellenar los campos del mensaje.  </translation>
    </message>
    <message>
        <source>  Calling MAPISendMail.  </source>
        <translation>  llamar a MAPISendMail.  </translation>
    </message>
    <message>
        <source>A phone message can go to at most 10 names; the To field holds %1.</source>
        <translation>Un mensaje telefónico puede ir a 10 nombres como máximo; el campo Para contiene %1.</translation>
    </message>
</context>
<context>
    <name>GetDir</name>
    <message>
        <source>Select Directory</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Seleccione una carpeta</translation>
    </message>
    <message>
        <source>Dri&amp;ves:</source>
        <translation>&amp;Unidades:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Create &amp;Directory</source>
        <translation>Crear car&amp;peta</translation>
    </message>
    <message>
        <source>The folders on the way to the selection and inside it</source>
        <translation>Las carpetas hasta la selección y las que contiene</translation>
    </message>
    <message>
        <source>The files in the selected folder</source>
        <translation>Los archivos de la carpeta seleccionada</translation>
    </message>
    <message>
        <source>The drive or mounted volume to look in</source>
        <translation>La unidad o volumen montado donde buscar</translation>
    </message>
    <message>
        <source>Opens the highlighted folder, or picks the one shown</source>
        <translation>Abre la carpeta resaltada o elige la que se muestra</translation>
    </message>
    <message>
        <source>Closes without picking a folder</source>
        <translation>Cierra sin elegir ninguna carpeta</translation>
    </message>
    <message>
        <source>Makes a new folder inside the selection</source>
        <translation>Crea una carpeta nueva dentro de la selección</translation>
    </message>
    <message>
        <source>SELECTION:</source>
        <translation>SELECCIÓN:</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>GetDir2</name>
    <message>
        <source>Create Directory</source>
        <translation>Crear carpeta</translation>
    </message>
    <message>
        <source>Current Directory:</source>
        <translation>Carpeta actual:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nombre:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>The name of the new folder</source>
        <translation>El nombre de la carpeta nueva</translation>
    </message>
    <message>
        <source>Makes the folder</source>
        <translation>Crea la carpeta</translation>
    </message>
    <message>
        <source>Closes without making a folder</source>
        <translation>Cierra sin crear ninguna carpeta</translation>
    </message>
    <message>
        <source>Directory Cannot Contain Embedded Spaces</source>
        <translation>El nombre de la carpeta no puede contener espacios</translation>
    </message>
    <message>
        <source>Create Directory Error</source>
        <translation>Error al crear la carpeta</translation>
    </message>
    <message>
        <source>Unable to Create Directory</source>
        <translation>No se puede crear la carpeta</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Call History</source>
        <translation>Historial de llamadas</translation>
    </message>
    <message>
        <source>Calls from %1</source>
        <translation>Llamadas de %1</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Llamadas</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
    <message>
        <source>&amp;Reports...</source>
        <translation>&amp;Informes...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Shows only the calls whose caller, company, phone or note holds this</source>
        <translation>Muestra solo las llamadas cuyo llamante, empresa, teléfono o nota contiene esto</translation>
    </message>
    <message>
        <source>The phone messages sent and received</source>
        <translation>Los mensajes telefónicos enviados y recibidos</translation>
    </message>
    <message>
        <source>Shows the selected phone message</source>
        <translation>Muestra el mensaje telefónico seleccionado</translation>
    </message>
    <message>
        <source>Opens charts of the calls</source>
        <translation>Abre gráficos de las llamadas</translation>
    </message>
    <message>
        <source>Closes the call history</source>
        <translation>Cierra el historial de llamadas</translation>
    </message>
    <message>
        <source>1 call</source>
        <translation>1 llamada</translation>
    </message>
    <message>
        <source>%1 calls</source>
        <translation>%1 llamadas</translation>
    </message>
    <message>
        <source>More than %1 calls</source>
        <translation>Más de %1 llamadas</translation>
    </message>
    <message>
        <source>&amp;Phone Messages</source>
        <translation>&amp;Mensajes telefónicos</translation>
    </message>
    <message>
        <source>Calls that rang</source>
        <translation>Llamadas recibidas</translation>
    </message>
    <message>
        <source>Every incoming call announced, newest first</source>
        <translation>Cada llamada entrante anunciada, la más reciente primero</translation>
    </message>
    <message>
        <source>R&amp;ings</source>
        <translation>&amp;Llamadas entrantes</translation>
    </message>
    <message>
        <source>History pages</source>
        <translation>Páginas del historial</translation>
    </message>
    <message>
        <source>The phone messages, or the calls that rang</source>
        <translation>Los mensajes telefónicos o las llamadas recibidas</translation>
    </message>
    <message>
        <source>Every incoming call announced</source>
        <translation>Cada llamada entrante anunciada</translation>
    </message>
    <message>
        <source>1 ring</source>
        <translation>1 llamada</translation>
    </message>
    <message>
        <source>%1 rings</source>
        <translation>%1 llamadas</translation>
    </message>
    <message>
        <source>Res&amp;tore</source>
        <translation>Res&amp;taurar</translation>
    </message>
    <message>
        <source>Brings the selected deleted message back to the pending messages</source>
        <translation>Devuelve el mensaje eliminado elegido a los mensajes pendientes</translation>
    </message>
    <message>
        <source>This message is no longer in the trash and cannot be restored.</source>
        <translation>Este mensaje ya no está en la papelera y no se puede restaurar.</translation>
    </message>
    <message>
        <source>Error Restoring Message.  Error No. %1</source>
        <translation>Error al restaurar el mensaje.  Error n.º %1</translation>
    </message>
</context>
<context>
    <name>HistoryMessageView</name>
    <message>
        <source>Sent Phone Message</source>
        <translation>Mensaje telefónico enviado</translation>
    </message>
    <message>
        <source>Received Phone Message</source>
        <translation>Mensaje telefónico recibido</translation>
    </message>
    <message>
        <source>Urgent Message</source>
        <translation>Mensaje urgente</translation>
    </message>
    <message>
        <source>While You Were Out</source>
        <translation>Mientras no estaba</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Fecha/Hora</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Llamante</translation>
    </message>
    <message>
        <source>Of</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Date of the call</source>
        <translation>Fecha de la llamada</translation>
    </message>
    <message>
        <source>Time of the call</source>
        <translation>Hora de la llamada</translation>
    </message>
    <message>
        <source>Who the message was for</source>
        <translation>Para quién era el mensaje</translation>
    </message>
    <message>
        <source>Who called</source>
        <translation>Quién llamó</translation>
    </message>
    <message>
        <source>The caller&apos;s company</source>
        <translation>La empresa del llamante</translation>
    </message>
    <message>
        <source>The caller&apos;s phone number</source>
        <translation>El número de teléfono del llamante</translation>
    </message>
    <message>
        <source>Follow-Up</source>
        <translation>Seguimiento</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>What the caller said</source>
        <translation>Lo que dijo el llamante</translation>
    </message>
    <message>
        <source>By %1</source>
        <translation>De %1</translation>
    </message>
    <message>
        <source>deleted %1</source>
        <translation>eliminado el %1</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>Cierra el mensaje</translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <source>Sent</source>
        <translation>Enviado</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Eliminado</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Recibido</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Llamante</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Follow-up</source>
        <translation>Seguimiento</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The call history in %1 cannot be used (%2). Phone messages still work, but calls are not recorded in the history until the file can be used.</source>
        <translation>El historial de llamadas de %1 no se puede usar (%2). Los mensajes telefónicos siguen funcionando, pero las llamadas no se registran en el historial hasta que se pueda usar el archivo.</translation>
    </message>
    <message>
        <source>Call History</source>
        <translation>Historial de llamadas</translation>
    </message>
</context>
<context>
    <name>ImapError</name>
    <message>
        <source>The server %1 does not offer STARTTLS.</source>
        <translation>El servidor %1 no ofrece STARTTLS.</translation>
    </message>
    <message>
        <source>Cannot connect to %1: %2</source>
        <translation>No se puede conectar con %1: %2</translation>
    </message>
    <message>
        <source>No secure connection to %1: %2</source>
        <translation>No hay conexión segura con %1: %2</translation>
    </message>
    <message>
        <source>The server %1 does not allow logging in here.</source>
        <translation>El servidor %1 no permite iniciar sesión aquí.</translation>
    </message>
    <message>
        <source>The server did not accept the user name or password: %1</source>
        <translation>El servidor no ha aceptado el nombre de usuario o la contraseña: %1</translation>
    </message>
    <message>
        <source>The server %1 does not offer signing in with a token (OAuth 2.0).</source>
        <translation>El servidor %1 no ofrece el inicio de sesión con token (OAuth 2.0).</translation>
    </message>
    <message>
        <source>The server sent a response nested too deeply.</source>
        <translation>El servidor ha enviado una respuesta demasiado anidada.</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: its names do not include the host name %2.</source>
        <translation>Se ha rechazado el certificado de %1: sus nombres no incluyen el nombre de host %2.</translation>
    </message>
    <message>
        <source>The server refused %1: %2</source>
        <translation>El servidor ha rechazado %1: %2</translation>
    </message>
    <message>
        <source>The connection to %1 is closed</source>
        <translation>La conexión con %1 está cerrada</translation>
    </message>
    <message>
        <source>The connection to %1 is closed: %2</source>
        <translation>La conexión con %1 está cerrada: %2</translation>
    </message>
    <message>
        <source>The connection to %1 was lost</source>
        <translation>Se ha perdido la conexión con %1</translation>
    </message>
    <message>
        <source>The connection to %1 was lost: %2</source>
        <translation>Se ha perdido la conexión con %1: %2</translation>
    </message>
    <message>
        <source>Sending to %1 failed</source>
        <translation>Ha fallado el envío a %1</translation>
    </message>
    <message>
        <source>Sending to %1 failed: %2</source>
        <translation>Ha fallado el envío a %1: %2</translation>
    </message>
    <message>
        <source>Cannot connect to %1</source>
        <translation>No se puede conectar con %1</translation>
    </message>
    <message>
        <source>%1 did not accept the connection within %2 seconds.</source>
        <translation>%1 no ha aceptado la conexión en %2 segundos.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the secure connection).</source>
        <translation>%1 no ha respondido en %2 segundos (esperando la conexión segura).</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the greeting).</source>
        <translation>%1 no ha respondido en %2 segundos (esperando el saludo).</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the reply to %3).</source>
        <translation>%1 no ha respondido en %2 segundos (esperando la respuesta a %3).</translation>
    </message>
    <message>
        <source>The server sent more responses to one command than %1 bytes, which is not accepted.</source>
        <translation>El servidor ha enviado más de %1 bytes de respuestas a una sola orden, lo que no se acepta.</translation>
    </message>
    <message>
        <source>The server %1 closed the connection: %2</source>
        <translation>El servidor %1 ha cerrado la conexión: %2</translation>
    </message>
    <message>
        <source>The server %1 turned the connection away: %2</source>
        <translation>El servidor %1 ha rechazado la conexión: %2</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: %2.</source>
        <translation>Se ha rechazado el certificado de %1: %2.</translation>
    </message>
    <message>
        <source>The server refused AUTHENTICATE PLAIN.</source>
        <translation>El servidor ha rechazado AUTHENTICATE PLAIN.</translation>
    </message>
    <message>
        <source>The server %1 refused AUTHENTICATE %2.</source>
        <translation>El servidor %1 ha rechazado AUTHENTICATE %2.</translation>
    </message>
    <message>
        <source>The server %1 did not accept the sign-in: %2</source>
        <translation>El servidor %1 no ha aceptado el inicio de sesión: %2</translation>
    </message>
    <message>
        <source>The server %1 did not accept the sign-in (%2): %3</source>
        <translation>El servidor %1 no ha aceptado el inicio de sesión (%2): %3</translation>
    </message>
    <message>
        <source>The server %1 cannot remove single messages (no UIDPLUS).</source>
        <translation>El servidor %1 no puede quitar mensajes sueltos (sin UIDPLUS).</translation>
    </message>
    <message>
        <source>The server %1 cannot move single messages (no MOVE, no UIDPLUS).</source>
        <translation>El servidor %1 no puede mover mensajes sueltos (ni MOVE ni UIDPLUS).</translation>
    </message>
    <message>
        <source>No client id for the sign-in is set up: the office&apos;s client id goes into Options &gt; Mail Service... (OAuthClientId in the mail profile).</source>
        <translation>No hay ningún id. de cliente configurado para el inicio de sesión: el id. de cliente de la oficina va en Opciones &gt; Servicio de correo... (OAuthClientId en el perfil de correo).</translation>
    </message>
    <message>
        <source>Sign in again: the mail server needs a new sign-in.</source>
        <translation>Vuelva a iniciar sesión: el servidor de correo necesita un nuevo inicio de sesión.</translation>
    </message>
    <message>
        <source>The server announced a literal of length &quot;%1&quot;, which is not accepted (at most %2 bytes).</source>
        <translation>El servidor ha anunciado un literal de longitud «%1», lo que no se acepta (como mucho %2 bytes).</translation>
    </message>
    <message>
        <source>The server sent a response longer than %1 bytes, which is not accepted.</source>
        <translation>El servidor ha enviado una respuesta de más de %1 bytes, lo que no se acepta.</translation>
    </message>
    <message>
        <source>The server sent a line longer than %1 bytes, which is not accepted.</source>
        <translation>El servidor ha enviado una línea de más de %1 bytes, lo que no se acepta.</translation>
    </message>
    <message>
        <source>The server sent literals of more than %1 bytes in one response, which is not accepted.</source>
        <translation>El servidor ha enviado literales de más de %1 bytes en una sola respuesta, lo que no se acepta.</translation>
    </message>
    <message>
        <source>The server refused to make the folder %1: %2</source>
        <translation>El servidor se ha negado a crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>No mail server is set up (host and port).</source>
        <translation>No hay ningún servidor de correo configurado (host y puerto).</translation>
    </message>
    <message>
        <source>%1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>Solo se puede acceder a %1 mediante TLS: la seguridad «none» solo se permite para la dirección propia de este equipo.</translation>
    </message>
    <message>
        <source>The certificate file %1 holds no certificate.</source>
        <translation>El archivo de certificados %1 no contiene ningún certificado.</translation>
    </message>
</context>
<context>
    <name>ImapLogonDialog</name>
    <message>
        <source>Log On to Mail Server</source>
        <translation>Conexión al correo</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>S&amp;ervidor:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Nombre de usuario:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source>&amp;Remember my password</source>
        <translation>&amp;Recordar mi contraseña</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>&amp;Correo...</translation>
    </message>
    <message>
        <source>Chooses the mail service and its servers</source>
        <translation>Elige el servicio de correo y sus servidores</translation>
    </message>
    <message>
        <source>The name of the mail server</source>
        <translation>El nombre del servidor de correo</translation>
    </message>
    <message>
        <source>Your user name on the mail server</source>
        <translation>Su nombre de usuario en el servidor de correo</translation>
    </message>
    <message>
        <source>Your password on the mail server</source>
        <translation>Su contraseña en el servidor de correo</translation>
    </message>
    <message>
        <source>Keeps the password in the desktop&apos;s keyring</source>
        <translation>Guarda la contraseña en el llavero del escritorio</translation>
    </message>
    <message>
        <source>Logs on to the mail server</source>
        <translation>Inicia sesión en el servidor de correo</translation>
    </message>
    <message>
        <source>Closes without logging on</source>
        <translation>Cierra sin iniciar sesión</translation>
    </message>
</context>
<context>
    <name>ImapProfile</name>
    <message>
        <source>The mail profile&apos;s [%1] Security &quot;%2&quot; is none of tls, starttls or none.</source>
        <translation>En el perfil de correo, [%1] Security «%2» no es tls, starttls ni none.</translation>
    </message>
    <message>
        <source>The mail profile&apos;s [IMAP] Auth &quot;%1&quot; is neither password nor oauth2.</source>
        <translation>En el perfil de correo, [IMAP] Auth «%1» no es password ni oauth2.</translation>
    </message>
</context>
<context>
    <name>ImapService</name>
    <message>
        <source>The sign-in cannot be kept: no keyring service is running on this desktop, and the sign-in is never written to a file. Callnote will ask you to sign in again at the next start.</source>
        <translation>No se puede guardar el inicio de sesión: no hay ningún servicio de llavero en este escritorio, y el inicio de sesión nunca se escribe en un archivo. Callnote le pedirá que inicie sesión de nuevo en el próximo arranque.</translation>
    </message>
    <message>
        <source>The password cannot be kept: no keyring service is running on this desktop. Callnote will ask for it again at the next start.</source>
        <translation>No se puede guardar la contraseña: no hay ningún servicio de llavero en este escritorio. Callnote la volverá a pedir en el próximo arranque.</translation>
    </message>
    <message>
        <source>The message may have been sent: %1 stopped answering after the whole message was handed over. Ask the recipient before sending it again.</source>
        <translation>Es posible que el mensaje se haya enviado: %1 dejó de responder después de entregarse el mensaje completo. Pregunte al destinatario antes de volver a enviarlo.</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>The option to launch Callnote when phone messages are opened in Mail could not be changed.</source>
        <translation>No se pudo cambiar la opción de iniciar Callnote al abrir mensajes telefónicos en Mail.</translation>
    </message>
    <message>
        <source>You have changed the option to launch Callnote when phone messages are opened in Mail.  If Mail is currently running, this change will not take effect until Mail is re-started.</source>
        <translation>Ha cambiado la opción de iniciar Callnote al abrir mensajes telefónicos en Mail. Si Mail se está ejecutando, el cambio no tendrá efecto hasta que se reinicie Mail.</translation>
    </message>
</context>
<context>
    <name>LdapDirectory</name>
    <message>
        <source>The directory %1 cannot be reached: %2</source>
        <translation>No se puede acceder al directorio %1: %2</translation>
    </message>
    <message>
        <source>The certificate of the directory %1 was refused: it does not name the host %2.</source>
        <translation>Se ha rechazado el certificado del directorio %1: no nombra el host %2.</translation>
    </message>
    <message>
        <source>The certificate of the directory %1 was refused: it is not trusted here (%2).</source>
        <translation>Se ha rechazado el certificado del directorio %1: aquí no es de confianza (%2).</translation>
    </message>
    <message>
        <source>The directory server is not named in the mail profile.</source>
        <translation>El servidor de directorio no figura en el perfil de correo.</translation>
    </message>
    <message>
        <source>The directory %1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>Solo se puede acceder al directorio %1 mediante TLS: la seguridad «none» solo se permite para la dirección propia de este equipo.</translation>
    </message>
    <message>
        <source>No password for the directory logon name %1 is kept in the keyring: give it in Options › Mail Service.</source>
        <translation>No hay ninguna contraseña guardada en el llavero para el nombre de acceso al directorio %1: indíquela en Opciones › Servicio de correo.</translation>
    </message>
    <message>
        <source>The directory %1 cannot be used: %2</source>
        <translation>No se puede usar el directorio %1: %2</translation>
    </message>
    <message>
        <source>The certificate file %1 for the directory %2 cannot be read.</source>
        <translation>No se puede leer el archivo de certificados %1 del directorio %2.</translation>
    </message>
    <message>
        <source>No secure connection to the directory %1 can be set up: %2 %3</source>
        <translation>No se puede establecer una conexión segura con el directorio %1: %2 %3</translation>
    </message>
    <message>
        <source>No secure connection to the directory %1: %2</source>
        <translation>No hay conexión segura con el directorio %1: %2</translation>
    </message>
    <message>
        <source>The directory %1 did not accept the user name or password.</source>
        <translation>El directorio %1 no ha aceptado el nombre de usuario o la contraseña.</translation>
    </message>
    <message>
        <source>The directory %1 refused the logon: %2</source>
        <translation>El directorio %1 ha rechazado el inicio de sesión: %2</translation>
    </message>
    <message>
        <source>The directory %1 did not list its people: %2</source>
        <translation>El directorio %1 no ha listado sus personas: %2</translation>
    </message>
</context>
<context>
    <name>Logs</name>
    <message>
        <source>Error Opening Message Log File.  Message Not Logged.</source>
        <translation>Error al abrir el archivo de registro.  Mensaje no registrado.</translation>
    </message>
    <message>
        <source>Error Writing Message to Message Log File.  Message Not Logged.</source>
        <translation>Error al escribir en el archivo de registro.  Mensaje no registrado.</translation>
    </message>
</context>
<context>
    <name>MailService</name>
    <message>
        <source>A &amp;mailroom folder</source>
        <translation>Una carpeta de correo co&amp;mpartida</translation>
    </message>
    <message>
        <source>The &amp;office&apos;s mail server</source>
        <translation>El servidor de correo de la &amp;oficina</translation>
    </message>
    <message>
        <source>None (this computer only)</source>
        <translation>Ninguna (solo este equipo)</translation>
    </message>
    <message>
        <source>%1 port</source>
        <translation>Puerto de %1</translation>
    </message>
    <message>
        <source>%1 security</source>
        <translation>Seguridad de %1</translation>
    </message>
    <message>
        <source>Mail Service</source>
        <translation>Servicio de correo</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>Resultado de la prueba</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Probar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>E&amp;xaminar...</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Carpeta:</translation>
    </message>
    <message>
        <source>Your mailbo&amp;x:</source>
        <translation>&amp;Su buzón:</translation>
    </message>
    <message>
        <source>Mailroom Folder</source>
        <translation>Carpeta de correo compartida</translation>
    </message>
    <message>
        <source>Sign-in kind</source>
        <translation>Tipo de inicio de sesión</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>The office&apos;s identity provider (OAuth 2.0)</source>
        <translation>Proveedor de identidad de la oficina (OAuth 2.0)</translation>
    </message>
    <message>
        <source>as the office registered Callnote</source>
        <translation>tal como la oficina registró Callnote</translation>
    </message>
    <message>
        <source>none: the system&apos;s certificates only</source>
        <translation>ninguno: solo los certificados del sistema</translation>
    </message>
    <message>
        <source>The office&apos;s own certificate file (PEM), trusted besides the system&apos;s</source>
        <translation>El archivo de certificados propio de la oficina (PEM), de confianza además de los del sistema</translation>
    </message>
    <message>
        <source>Browse for the certificate file</source>
        <translation>Buscar el archivo de certificados</translation>
    </message>
    <message>
        <source>none: the address book file</source>
        <translation>ninguno: el archivo de la libreta de direcciones</translation>
    </message>
    <message>
        <source>none: anonymous</source>
        <translation>ninguno: anónimo</translation>
    </message>
    <message>
        <source>OK keeps it in the keyring, never in a file.</source>
        <translation>Aceptar la guarda en el llavero, nunca en un archivo.</translation>
    </message>
    <message>
        <source>Used for the test only: the logon asks for it, and the keyring keeps it when you tick Remember there.</source>
        <translation>Solo para la prueba: el inicio de sesión la pide, y el llavero la guarda si marca «Recordar» allí.</translation>
    </message>
    <message>
        <source>&amp;IMAP server:</source>
        <translation>Servidor &amp;IMAP:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>P&amp;uerto:</translation>
    </message>
    <message>
        <source>S&amp;ecurity:</source>
        <translation>S&amp;eguridad:</translation>
    </message>
    <message>
        <source>IMAP &amp;user:</source>
        <translation>Usua&amp;rio IMAP:</translation>
    </message>
    <message>
        <source>IMAP fol&amp;der:</source>
        <translation>&amp;Carpeta IMAP:</translation>
    </message>
    <message>
        <source>&amp;SMTP server:</source>
        <translation>Ser&amp;vidor SMTP:</translation>
    </message>
    <message>
        <source>Po&amp;rt:</source>
        <translation>Puer&amp;to:</translation>
    </message>
    <message>
        <source>Securit&amp;y:</source>
        <translation>Se&amp;guridad:</translation>
    </message>
    <message>
        <source>SMTP user &amp;name:</source>
        <translation>Usu&amp;ario SMTP:</translation>
    </message>
    <message>
        <source>Sign-in &amp;kind:</source>
        <translation>Tipo de inicio de sesi&amp;ón:</translation>
    </message>
    <message>
        <source>Identity provider:</source>
        <translation>Proveedor de identidad:</translation>
    </message>
    <message>
        <source>Client id:</source>
        <translation>ID de cliente:</translation>
    </message>
    <message>
        <source>Office&apos;s certi&amp;ficate file:</source>
        <translation>Certi&amp;ficados de la oficina:</translation>
    </message>
    <message>
        <source>&amp;Address book file:</source>
        <translation>Arc&amp;hivo de la libreta:</translation>
    </message>
    <message>
        <source>Directory ser&amp;ver:</source>
        <translation>Servidor &amp;de directorio:</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Directorio</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Se&amp;curity:</source>
        <translation>&amp;Seguridad:</translation>
    </message>
    <message>
        <source>Directory &amp;base:</source>
        <translation>&amp;Base del directorio:</translation>
    </message>
    <message>
        <source>Directory &amp;logon name:</source>
        <translation>Usuario de&amp;l directorio:</translation>
    </message>
    <message>
        <source>Directory lo&amp;gon password:</source>
        <translation>Contrase&amp;ña del directorio:</translation>
    </message>
    <message>
        <source>Password for t&amp;he test:</source>
        <translation>Co&amp;ntraseña para la prueba:</translation>
    </message>
    <message>
        <source>Office&apos;s Certificate File</source>
        <translation>Archivo de certificados de la oficina</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer)</source>
        <translation>Certificados (*.pem *.crt *.cer)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>kept in the keyring</source>
        <translation>guardada en el llavero</translation>
    </message>
    <message>
        <source>Testing</source>
        <translation>Probando</translation>
    </message>
    <message>
        <source>Everything worked.
</source>
        <translation>Todo ha funcionado.
</translation>
    </message>
    <message>
        <source>Not everything worked.
</source>
        <translation>No todo ha funcionado.
</translation>
    </message>
    <message>
        <source>Microsoft tenant</source>
        <translation>Inquilino de Microsoft</translation>
    </message>
    <message>
        <source>organizations: any work or school account</source>
        <translation>organizations: cualquier cuenta profesional o educativa</translation>
    </message>
    <message>
        <source>The office&apos;s directory: its domain (contoso.onmicrosoft.com) or its id</source>
        <translation>El directorio de la oficina: su dominio (contoso.onmicrosoft.com) o su identificador</translation>
    </message>
    <message>
        <source>Microsoft tenant:</source>
        <translation>Inquilino de Microsoft:</translation>
    </message>
</context>
<context>
    <name>MailServiceSetup</name>
    <message>
        <source>No mailroom folder is given.</source>
        <translation>No se ha indicado ninguna carpeta de correo compartida.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a mailbox name.</source>
        <translation>«%1» no puede ser un nombre de buzón.</translation>
    </message>
    <message>
        <source>%1 is no mailroom yet; OK makes one there, with your mailbox.</source>
        <translation>%1 todavía no es una carpeta de correo compartida; Aceptar crea una allí, con su buzón.</translation>
    </message>
    <message>
        <source>%1 is not a mailroom, and it holds other files.</source>
        <translation>%1 no es una carpeta de correo compartida y contiene otros archivos.</translation>
    </message>
    <message>
        <source>%1 is a mailroom.</source>
        <translation>%1 es una carpeta de correo compartida.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is in it.</source>
        <translation>Su buzón «%1» está en ella.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is not in it yet; OK adds it.</source>
        <translation>Su buzón «%1» todavía no está en ella; Aceptar lo añade.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is not in it, and you may not add it: ask whoever looks after the mailroom to add it (callnote-mailroom add).</source>
        <translation>Su buzón «%1» no está en ella y usted no puede añadirlo: pida a quien administra la carpeta de correo compartida que lo añada (callnote-mailroom add).</translation>
    </message>
    <message>
        <source>Sign-in: no client id is given; your administrator registers Callnote and gives it.</source>
        <translation>Inicio de sesión: no se ha indicado ningún id. de cliente; su administrador registra Callnote y se lo facilita.</translation>
    </message>
    <message>
        <source>Sign-in: with %1, in the web browser at logon.</source>
        <translation>Inicio de sesión: con %1, en el navegador web al conectarse.</translation>
    </message>
    <message>
        <source>Sign-in: %1 answers, in the web browser at logon.</source>
        <translation>Inicio de sesión: %1 responde, en el navegador web al conectarse.</translation>
    </message>
    <message>
        <source>Sign-in: %1</source>
        <translation>Inicio de sesión: %1</translation>
    </message>
    <message>
        <source>IMAP: %1 takes the sign-in.</source>
        <translation>IMAP: %1 acepta el inicio de sesión.</translation>
    </message>
    <message>
        <source>IMAP: %1 does not offer signing in with a token.</source>
        <translation>IMAP: %1 no ofrece el inicio de sesión con token.</translation>
    </message>
    <message>
        <source>The test was cancelled.</source>
        <translation>La prueba se ha cancelado.</translation>
    </message>
    <message>
        <source>IMAP: cannot reach %1. %2</source>
        <translation>IMAP: no se puede acceder a %1. %2</translation>
    </message>
    <message>
        <source>SMTP: cannot reach %1. %2</source>
        <translation>SMTP: no se puede acceder a %1. %2</translation>
    </message>
    <message>
        <source>SMTP: %1 takes the sign-in.</source>
        <translation>SMTP: %1 acepta el inicio de sesión.</translation>
    </message>
    <message>
        <source>SMTP: %1 does not offer signing in with a token.</source>
        <translation>SMTP: %1 no ofrece el inicio de sesión con token.</translation>
    </message>
    <message>
        <source>IMAP: logged on to %1 as %2.</source>
        <translation>IMAP: sesión iniciada en %1 como %2.</translation>
    </message>
    <message>
        <source>IMAP: the folder %1 is there.</source>
        <translation>IMAP: la carpeta %1 existe.</translation>
    </message>
    <message>
        <source>IMAP: cannot reach %1.</source>
        <translation>IMAP: no se puede acceder a %1.</translation>
    </message>
    <message>
        <source>IMAP: no answer from %1.</source>
        <translation>IMAP: %1 no responde.</translation>
    </message>
    <message>
        <source>IMAP: no secure connection to %1.</source>
        <translation>IMAP: no hay conexión segura con %1.</translation>
    </message>
    <message>
        <source>IMAP: %1 did not accept the user name or password.</source>
        <translation>IMAP: %1 no ha aceptado el nombre de usuario o la contraseña.</translation>
    </message>
    <message>
        <source>IMAP: %1 refused.</source>
        <translation>IMAP: %1 lo ha rechazado.</translation>
    </message>
    <message>
        <source>SMTP: logged on to %1 as %2.</source>
        <translation>SMTP: sesión iniciada en %1 como %2.</translation>
    </message>
    <message>
        <source>SMTP: %1</source>
        <translation>SMTP: %1</translation>
    </message>
    <message>
        <source>Address book: %1 cannot be read.</source>
        <translation>Libreta de direcciones: no se puede leer %1.</translation>
    </message>
    <message>
        <source>Directory: %1</source>
        <translation>Directorio: %1</translation>
    </message>
    <message>
        <source>the mailroom in %1, as the mailbox &quot;%2&quot;</source>
        <translation>la carpeta de correo compartida %1, con el buzón «%2»</translation>
    </message>
    <message>
        <source>the office&apos;s mail server %1, as %2</source>
        <translation>el servidor de correo de la oficina %1, como %2</translation>
    </message>
    <message>
        <source>the mailroom</source>
        <translation>la carpeta de correo compartida</translation>
    </message>
    <message>
        <source>the mail server</source>
        <translation>el servidor de correo</translation>
    </message>
    <message>
        <source>the service &quot;%1&quot;</source>
        <translation>el servicio «%1»</translation>
    </message>
    <message>
        <source>Log on through the new mail service now?

Callnote logs off, logs on through %1, and lists the phone messages kept there.

Cancel keeps the present session; the new service is used from the next Re-Login to Mail Server or start.</source>
        <translation>¿Iniciar sesión ahora a través del nuevo servicio de correo?

Callnote cierra la sesión, la inicia a través de %1 y muestra los mensajes telefónicos guardados allí.

Cancelar mantiene la sesión actual; el nuevo servicio se usa a partir de la próxima vez que vuelva a conectar al servidor de correo o que inicie el programa.</translation>
    </message>
    <message>
        <source>This program cannot use the mail service &quot;%1&quot;.</source>
        <translation>Este programa no puede usar el servicio de correo «%1».</translation>
    </message>
    <message>
        <source>The directory password cannot be kept: no keyring service is running on this computer, and the password is never written to a file. The directory cannot be read with that logon name until a keyring keeps it.</source>
        <translation>No se puede guardar la contraseña del directorio: no hay ningún servicio de llavero en este equipo y la contraseña nunca se escribe en un archivo. El directorio no se podrá leer con ese nombre de inicio de sesión hasta que un llavero la guarde.</translation>
    </message>
    <message>
        <source>The mail profile %1 cannot be written; nothing was changed.</source>
        <translation>No se puede escribir el perfil de correo %1; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>This program cannot use the mail service &quot;%1&quot;; nothing was changed.</source>
        <translation>Este programa no puede usar el servicio de correo «%1»; no se ha cambiado nada.</translation>
    </message>
    <message numerus="yes">
        <source>Address book: %n people.</source>
        <translation>
            <numerusform>Libreta de direcciones: %n persona.</numerusform>
            <numerusform>Libreta de direcciones: %n personas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Directory: %1 lists %n people.</source>
        <translation>
            <numerusform>Directorio: %1 contiene %n persona.</numerusform>
            <numerusform>Directorio: %1 contiene %n personas.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Mailroom</name>
    <message>
        <source>%1 is not a mailroom.</source>
        <translation>%1 no es una carpeta de correo compartida.</translation>
    </message>
    <message>
        <source>Cannot lock the address book of %1.</source>
        <translation>No se puede bloquear la libreta de direcciones de %1.</translation>
    </message>
    <message>
        <source>Cannot write the address book %1: %2</source>
        <translation>No se puede escribir la libreta de direcciones %1: %2</translation>
    </message>
    <message>
        <source>No folder given.</source>
        <translation>No se ha indicado ninguna carpeta.</translation>
    </message>
    <message>
        <source>There is a mailroom in %1 already.</source>
        <translation>Ya hay una carpeta de correo compartida en %1.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <translation>No se puede crear la carpeta %1: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 no es una carpeta.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mailbox name: use 1 to 64 letters, digits, &quot;.&quot;, &quot;_&quot; or &quot;-&quot;, not starting with &quot;.&quot; or &quot;-&quot;.</source>
        <translation>«%1» no es un nombre de buzón: use de 1 a 64 letras, cifras, «.», «_» o «-», sin empezar por «.» ni «-».</translation>
    </message>
    <message>
        <source>The display name must not be empty or hold control characters.</source>
        <translation>El nombre para mostrar no puede estar vacío ni contener caracteres de control.</translation>
    </message>
    <message>
        <source>The mailbox &quot;%1&quot; exists already.</source>
        <translation>El buzón «%1» ya existe.</translation>
    </message>
    <message>
        <source>%1 is in the way.</source>
        <translation>%1 estorba.</translation>
    </message>
    <message>
        <source>Cannot make the mailbox %1: %2</source>
        <translation>No se puede crear el buzón %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mailbox name.</source>
        <translation>«%1» no es un nombre de buzón.</translation>
    </message>
    <message>
        <source>There is no mailbox &quot;%1&quot; in %2.</source>
        <translation>No hay ningún buzón «%1» en %2.</translation>
    </message>
    <message>
        <source>Cannot delete the mail in %1.</source>
        <translation>No se puede borrar el correo de %1.</translation>
    </message>
</context>
<context>
    <name>MailroomDialogs</name>
    <message>
        <source>Mailroom Logon</source>
        <translation>Entrar al correo compartido</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>Mailroom &amp;folder:</source>
        <translation>Carpeta &amp;de correo compartida:</translation>
    </message>
    <message>
        <source>&amp;Mailbox:</source>
        <translation>&amp;Buzón:</translation>
    </message>
    <message>
        <source>&amp;Create my mailbox: %1 (%2)</source>
        <translation>&amp;Crear mi buzón: %1 (%2)</translation>
    </message>
    <message>
        <source>The shared folder that holds everyone&apos;s mailboxes</source>
        <translation>La carpeta compartida que contiene los buzones de todos</translation>
    </message>
    <message>
        <source>Picks the mailroom folder from a list</source>
        <translation>Elige la carpeta de correo compartida de una lista</translation>
    </message>
    <message>
        <source>Your mailbox in the mailroom</source>
        <translation>Su buzón en el correo compartido</translation>
    </message>
    <message>
        <source>Makes a mailbox for you in the mailroom</source>
        <translation>Crea un buzón para usted en el correo compartido</translation>
    </message>
    <message>
        <source>Logs on with this mailbox</source>
        <translation>Inicia sesión con este buzón</translation>
    </message>
    <message>
        <source>Closes without logging on</source>
        <translation>Cierra sin iniciar sesión</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>&amp;Correo...</translation>
    </message>
    <message>
        <source>Chooses the mail service and its servers</source>
        <translation>Elige el servicio de correo y sus servidores</translation>
    </message>
    <message>
        <source>Mailroom Folder</source>
        <translation>Carpeta de correo compartida</translation>
    </message>
    <message>
        <source>Check Names</source>
        <translation>Comprobar nombres</translation>
    </message>
    <message>
        <source>More than one person matches &quot;%1&quot;. Choose one:</source>
        <translation>Más de una persona coincide con «%1». Elija una:</translation>
    </message>
    <message>
        <source>Matching people</source>
        <translation>Personas coincidentes</translation>
    </message>
    <message>
        <source>The people whose names match what you typed</source>
        <translation>Las personas cuyo nombre coincide con lo escrito</translation>
    </message>
    <message>
        <source>Takes the selected person</source>
        <translation>Toma la persona seleccionada</translation>
    </message>
    <message>
        <source>Closes without choosing anyone</source>
        <translation>Cierra sin elegir a nadie</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Libreta de direcciones</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Libreta de direcciones</translation>
    </message>
    <message>
        <source>Everyone you can send to</source>
        <translation>Todas las personas a las que puede enviar</translation>
    </message>
    <message>
        <source>&amp;To -&gt;</source>
        <translation>&amp;Para -&gt;</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>Adds the selected people to the recipients</source>
        <translation>Añade las personas seleccionadas a los destinatarios</translation>
    </message>
    <message>
        <source>Takes the selected people off the recipients</source>
        <translation>Quita las personas seleccionadas de los destinatarios</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <source>The people the message goes to</source>
        <translation>Las personas a las que va el mensaje</translation>
    </message>
    <message>
        <source>Takes these recipients</source>
        <translation>Toma estos destinatarios</translation>
    </message>
    <message>
        <source>Closes without changing the recipients</source>
        <translation>Cierra sin cambiar los destinatarios</translation>
    </message>
</context>
<context>
    <name>MailroomTool</name>
    <message>
        <source>Usage:</source>
        <translation>Uso:</translation>
    </message>
    <message>
        <source>the folder is empty.</source>
        <translation>la carpeta está vacía.</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;.</source>
        <translation>opción desconocida «%1».</translation>
    </message>
    <message>
        <source>create takes one folder.</source>
        <translation>create espera una carpeta.</translation>
    </message>
    <message>
        <source>Created the mailroom %1.</source>
        <translation>Se ha creado la carpeta de correo compartida %1.</translation>
    </message>
    <message>
        <source>add takes a folder, a mailbox name and a display name.</source>
        <translation>add espera una carpeta, un nombre de buzón y un nombre para mostrar.</translation>
    </message>
    <message>
        <source>Added %1 (%2).</source>
        <translation>Se ha añadido %1 (%2).</translation>
    </message>
    <message>
        <source>list takes one folder.</source>
        <translation>list espera una carpeta.</translation>
    </message>
    <message>
        <source>%1 is not a mailroom.</source>
        <translation>%1 no es una carpeta de correo compartida.</translation>
    </message>
    <message>
        <source>remove takes a folder and a mailbox name (and --delete-mail to delete the mail too).</source>
        <translation>remove espera una carpeta y un nombre de buzón (y --delete-mail para borrar también el correo).</translation>
    </message>
    <message>
        <source>Removed %1 and deleted the mail.</source>
        <translation>Se ha quitado %1 y se ha borrado el correo.</translation>
    </message>
    <message>
        <source>Removed %1 from the address book; the mail is kept.</source>
        <translation>Se ha quitado %1 de la libreta de direcciones; el correo se conserva.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;.</source>
        <translation>orden desconocida «%1».</translation>
    </message>
</context>
<context>
    <name>MainMsg</name>
    <message>
        <source>Find caller, company, phone or note</source>
        <translation>Buscar llamante, empresa, teléfono o nota</translation>
    </message>
    <message>
        <source>Find pending messages</source>
        <translation>Buscar mensajes pendientes</translation>
    </message>
    <message>
        <source>Shows only the pending messages that hold this</source>
        <translation>Muestra solo los mensajes pendientes que contienen esto</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <source>Mark &amp;All Read</source>
        <translation>Marcar todo como &amp;leído</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>Calls &amp;from This Caller...</source>
        <translation>Llamadas de &amp;este llamante...</translation>
    </message>
    <message>
        <source>Ca&amp;lls</source>
        <translation>Llama&amp;das</translation>
    </message>
    <message>
        <source>Calls from this caller</source>
        <translation>Llamadas de este llamante</translation>
    </message>
    <message>
        <source>Shows the calls from this caller</source>
        <translation>Muestra las llamadas de este llamante</translation>
    </message>
    <message>
        <source>&amp;Date/Time</source>
        <translation>&amp;Fecha/Hora</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;Para</translation>
    </message>
    <message>
        <source>&amp;Caller</source>
        <translation>&amp;Llamante</translation>
    </message>
    <message>
        <source>Of</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>&amp;Phone</source>
        <translation>&amp;Teléfono</translation>
    </message>
    <message>
        <source>&amp;Note</source>
        <translation>&amp;Nota</translation>
    </message>
    <message>
        <source>Te&amp;lephoned</source>
        <translation>&amp;Ha llamado</translation>
    </message>
    <message>
        <source>&amp;Returned Call</source>
        <translation>De&amp;volvió</translation>
    </message>
    <message>
        <source>Ple&amp;ase Call</source>
        <translation>Llá&amp;mele</translation>
    </message>
    <message>
        <source>&amp;Will Call Back</source>
        <translation>Llamará lue&amp;go</translation>
    </message>
    <message>
        <source>&amp;Stopped By</source>
        <translation>Pasó por a&amp;quí</translation>
    </message>
    <message>
        <source>&amp;Urgent</source>
        <translation>&amp;Urgente</translation>
    </message>
    <message>
        <source>Returned Call</source>
        <translation>Le llamé</translation>
    </message>
    <message>
        <source>Left Message</source>
        <translation>Dejó mensaje</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Forwarded</source>
        <translation>Reenviado</translation>
    </message>
    <message>
        <source>Phone message</source>
        <translation>Mensaje telefónico</translation>
    </message>
    <message>
        <source>While You Were Out</source>
        <translation>Mientras no estaba</translation>
    </message>
    <message>
        <source>Pending phone messages</source>
        <translation>Mensajes telefónicos pendientes</translation>
    </message>
    <message>
        <source>Compose</source>
        <translation>Redactar</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Get New</source>
        <translation>Recibir</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>By</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Follow-Up</source>
        <translation>Seguimiento</translation>
    </message>
    <message>
        <source>Forward...</source>
        <translation>Reenviar...</translation>
    </message>
    <message>
        <source>Pending &amp;Messages</source>
        <translation>Men&amp;sajes pendientes</translation>
    </message>
    <message>
        <source>Empties the form for a new phone message</source>
        <translation>Vacía el formulario para un mensaje telefónico nuevo</translation>
    </message>
    <message>
        <source>Sends the phone message to the people in To</source>
        <translation>Envía el mensaje telefónico a las personas de «Para»</translation>
    </message>
    <message>
        <source>Saves the follow-up marks into the message</source>
        <translation>Guarda las marcas de seguimiento en el mensaje</translation>
    </message>
    <message>
        <source>Prints the phone message</source>
        <translation>Imprime el mensaje telefónico</translation>
    </message>
    <message>
        <source>Deletes the selected phone message</source>
        <translation>Elimina el mensaje telefónico seleccionado</translation>
    </message>
    <message>
        <source>Looks for new phone messages now</source>
        <translation>Busca ahora mensajes telefónicos nuevos</translation>
    </message>
    <message>
        <source>Ends Callnote</source>
        <translation>Cierra Callnote</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Date of the call</source>
        <translation>Fecha de la llamada</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Time of the call</source>
        <translation>Hora de la llamada</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>Recipients, separated by semicolons</source>
        <translation>Destinatarios, separados por punto y coma</translation>
    </message>
    <message>
        <source>Recipient pick list</source>
        <translation>Lista de destinatarios</translation>
    </message>
    <message>
        <source>Opens the list of recipients to pick from</source>
        <translation>Abre la lista de destinatarios para elegir</translation>
    </message>
    <message>
        <source>Check names</source>
        <translation>Comprobar nombres</translation>
    </message>
    <message>
        <source>Checks the names in To against the address book</source>
        <translation>Comprueba los nombres de «Para» en la libreta de direcciones</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Libreta de direcciones</translation>
    </message>
    <message>
        <source>Opens the address book to choose recipients</source>
        <translation>Abre la libreta de direcciones para elegir destinatarios</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Llamante</translation>
    </message>
    <message>
        <source>Name of the caller</source>
        <translation>Nombre del llamante</translation>
    </message>
    <message>
        <source>Company of the caller</source>
        <translation>Empresa del llamante</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Phone number of the caller</source>
        <translation>Número de teléfono del llamante</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Marcar</translation>
    </message>
    <message>
        <source>Dials the phone number through the modem</source>
        <translation>Marca el número de teléfono con el módem</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>El mensaje</translation>
    </message>
    <message>
        <source>Sender of the phone message</source>
        <translation>Remitente del mensaje telefónico</translation>
    </message>
    <message>
        <source>Marks the message urgent</source>
        <translation>Marca el mensaje como urgente</translation>
    </message>
    <message>
        <source>What the caller did or asks</source>
        <translation>Lo que hizo o pide el llamante</translation>
    </message>
    <message>
        <source>Follow-up: %1</source>
        <translation>Seguimiento: %1</translation>
    </message>
    <message>
        <source>What you have done about the message</source>
        <translation>Lo que ha hecho con el mensaje</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Reenviar</translation>
    </message>
    <message>
        <source>Forwards the phone message to someone else</source>
        <translation>Reenvía el mensaje telefónico a otra persona</translation>
    </message>
    <message>
        <source>Pending Messages</source>
        <translation>Mensajes pendientes</translation>
    </message>
    <message>
        <source>Each row: unread, urgent, caller, phone, date</source>
        <translation>Cada fila: no leído, urgente, llamante, teléfono, fecha</translation>
    </message>
    <message>
        <source>Recipients picked before</source>
        <translation>Destinatarios elegidos antes</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Compose Message</source>
        <translation>&amp;Redactar mensaje</translation>
    </message>
    <message>
        <source>Get &amp;Address</source>
        <translation>Obtener &amp;dirección</translation>
    </message>
    <message>
        <source>&amp;Send Message</source>
        <translation>&amp;Enviar mensaje</translation>
    </message>
    <message>
        <source>&amp;Get New Messages</source>
        <translation>Recibir mensajes &amp;nuevos</translation>
    </message>
    <message>
        <source>Sa&amp;ve Message</source>
        <translation>&amp;Guardar mensaje</translation>
    </message>
    <message>
        <source>&amp;Print Message</source>
        <translation>&amp;Imprimir mensaje</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>C&amp;lear Callnote</source>
        <translation>&amp;Vaciar Callnote</translation>
    </message>
    <message>
        <source>Delete Selected &amp;Message</source>
        <translation>Eliminar el &amp;mensaje seleccionado</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Preferencias...</translation>
    </message>
    <message>
        <source>Recipient Pick &amp;List...</source>
        <translation>&amp;Lista de destinatarios...</translation>
    </message>
    <message>
        <source>&amp;Message Logs...</source>
        <translation>&amp;Registros de mensajes...</translation>
    </message>
    <message>
        <source>&amp;Caller Search...</source>
        <translation>&amp;Búsqueda de llamantes...</translation>
    </message>
    <message>
        <source>&amp;Browse Caller Database...</source>
        <translation>Exa&amp;minar la base de llamantes...</translation>
    </message>
    <message>
        <source>Phone &amp;Dialer...</source>
        <translation>Marca&amp;dor telefónico...</translation>
    </message>
    <message>
        <source>&amp;Re-Login to Mail Server</source>
        <translation>&amp;Volver a conectar al servidor de correo</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>Servi&amp;cio de correo...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Acerca de...</translation>
    </message>
    <message>
        <source>Urgent Message</source>
        <translation>Mensaje urgente</translation>
    </message>
    <message>
        <source>By: %1</source>
        <translation>De: %1</translation>
    </message>
    <message>
        <source>The manual cannot be opened: the program xdg-open is missing. Install the package xdg-utils, or open this file in a web browser:</source>
        <translation>No se puede abrir el manual: falta el programa xdg-open. Instale el paquete xdg-utils o abra este archivo en un navegador web:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>The manual could not be opened. Open this file in a web browser:</source>
        <translation>No se pudo abrir el manual. Abra este archivo en un navegador web:</translation>
    </message>
    <message>
        <source>&amp;Take Message from Last Call</source>
        <translation>Mensaje de la úl&amp;tima llamada</translation>
    </message>
    <message>
        <source>Mail server not answering</source>
        <translation>El servidor de correo no responde</translation>
    </message>
    <message>
        <source>No Sent copy kept</source>
        <translation>Sin copia en Enviados</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>&amp;Callnote</source>
        <translation>&amp;Callnote</translation>
    </message>
    <message>
        <source>Closes this notice</source>
        <translation>Cierra este aviso</translation>
    </message>
    <message>
        <source>Opens the main window at the pending messages</source>
        <translation>Abre la ventana principal en los mensajes pendientes</translation>
    </message>
    <message>
        <source>New phone messages</source>
        <translation>Mensajes telefónicos nuevos</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>You have %1 new phone message(s)</source>
        <translation>Tiene %1 mensaje(s) telefónico(s) nuevo(s)</translation>
    </message>
</context>
<context>
    <name>OAuth</name>
    <message>
        <source>The sign-in was cancelled.</source>
        <translation>Se ha cancelado el inicio de sesión.</translation>
    </message>
    <message>
        <source>The sign-in was refused.</source>
        <translation>Se ha rechazado el inicio de sesión.</translation>
    </message>
    <message>
        <source>The sign-in was refused. (%1)</source>
        <translation>Se ha rechazado el inicio de sesión. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server does not know this program&apos;s client id: check the client id in Options &gt; Mail Service... with whoever looks after the office&apos;s sign-in.</source>
        <translation>El servidor de inicio de sesión no conoce el id. de cliente de este programa: compruebe el id. de cliente en Opciones &gt; Servicio de correo... con quien se ocupe del inicio de sesión de la oficina.</translation>
    </message>
    <message>
        <source>The sign-in server does not know this program&apos;s client id: check the client id in Options &gt; Mail Service... with whoever looks after the office&apos;s sign-in. (%1)</source>
        <translation>El servidor de inicio de sesión no conoce el id. de cliente de este programa: compruebe el id. de cliente en Opciones &gt; Servicio de correo... con quien se ocupe del inicio de sesión de la oficina. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server refused (%1).</source>
        <translation>El servidor de inicio de sesión lo ha rechazado (%1).</translation>
    </message>
    <message>
        <source>The sign-in server refused (%1). (%2)</source>
        <translation>El servidor de inicio de sesión lo ha rechazado (%1). (%2)</translation>
    </message>
    <message>
        <source>The sign-in is no longer valid: sign in again.</source>
        <translation>El inicio de sesión ya no es válido: vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>The sign-in is no longer valid: sign in again. (%1)</source>
        <translation>El inicio de sesión ya no es válido: vuelva a iniciar sesión. (%1)</translation>
    </message>
    <message>
        <source>The kept sign-in is no longer valid: sign in again.</source>
        <translation>El inicio de sesión guardado ya no es válido: vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>The kept sign-in is no longer valid: sign in again. (%1)</source>
        <translation>El inicio de sesión guardado ya no es válido: vuelva a iniciar sesión. (%1)</translation>
    </message>
    <message>
        <source>The sign-in code is no longer valid: sign in again.</source>
        <translation>El código de inicio de sesión ya no es válido: vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>The sign-in code is no longer valid: sign in again. (%1)</source>
        <translation>El código de inicio de sesión ya no es válido: vuelva a iniciar sesión. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server cannot be reached: %1</source>
        <translation>No se puede acceder al servidor de inicio de sesión: %1</translation>
    </message>
    <message>
        <source>The sign-in server %1 cannot be reached: %2</source>
        <translation>No se puede acceder al servidor de inicio de sesión %1: %2</translation>
    </message>
    <message>
        <source>The sign-in server %1 has no OpenID configuration (HTTP %2).</source>
        <translation>El servidor de inicio de sesión %1 no tiene configuración OpenID (HTTP %2).</translation>
    </message>
    <message>
        <source>The sign-in server %1 names another issuer in its configuration.</source>
        <translation>El servidor de inicio de sesión %1 indica otro emisor en su configuración.</translation>
    </message>
    <message>
        <source>The sign-in server %1 names no https sign-in addresses.</source>
        <translation>El servidor de inicio de sesión %1 no indica ninguna dirección de inicio de sesión https.</translation>
    </message>
    <message>
        <source>The sign-in address %1 is not an https address.</source>
        <translation>La dirección de inicio de sesión %1 no es una dirección https.</translation>
    </message>
    <message>
        <source>No local port for the sign-in&apos;s answer: %1</source>
        <translation>No hay ningún puerto local para la respuesta del inicio de sesión: %1</translation>
    </message>
    <message>
        <source>No web browser could be opened for the sign-in.</source>
        <translation>No se ha podido abrir ningún navegador web para el inicio de sesión.</translation>
    </message>
    <message>
        <source>The sign-in in the web browser was not finished in time.</source>
        <translation>El inicio de sesión en el navegador web no se terminó a tiempo.</translation>
    </message>
    <message>
        <source>This is not the answer Callnote waits for.</source>
        <translation>Esta no es la respuesta que espera Callnote.</translation>
    </message>
    <message>
        <source>The sign-in did not succeed. You may close this window.</source>
        <translation>El inicio de sesión no ha funcionado. Puede cerrar esta ventana.</translation>
    </message>
    <message>
        <source>The sign-in was refused in the web browser.</source>
        <translation>Se ha rechazado el inicio de sesión en el navegador web.</translation>
    </message>
    <message>
        <source>The sign-in did not succeed (%1).</source>
        <translation>El inicio de sesión no ha funcionado (%1).</translation>
    </message>
    <message>
        <source>Signed in. You may close this window and return to Callnote.</source>
        <translation>Sesión iniciada. Puede cerrar esta ventana y volver a Callnote.</translation>
    </message>
    <message>
        <source>The sign-in server offers no sign-in with a code.</source>
        <translation>El servidor de inicio de sesión no ofrece el inicio de sesión con código.</translation>
    </message>
    <message>
        <source>The sign-in code ran out before it was used: sign in again.</source>
        <translation>El código de inicio de sesión caducó antes de usarse: vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>The sign-in server cannot be reached: %1 is not an https address.</source>
        <translation>No se puede acceder al servidor de inicio de sesión: %1 no es una dirección https.</translation>
    </message>
    <message>
        <source>The sign-in server %1 cannot be reached: %2 is not an https address.</source>
        <translation>No se puede acceder al servidor de inicio de sesión %1: %2 no es una dirección https.</translation>
    </message>
</context>
<context>
    <name>PendingListModel</name>
    <message>
        <source>Marks</source>
        <translation>Marcas</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Llamante</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Recibido</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source> Action Defaults </source>
        <translation> Acciones predeterminadas </translation>
    </message>
    <message>
        <source>Te&amp;lephoned</source>
        <translation>&amp;Ha llamado</translation>
    </message>
    <message>
        <source>&amp;Returned Your Call</source>
        <translation>De&amp;volvió su llamada</translation>
    </message>
    <message>
        <source>&amp;Please Call</source>
        <translation>Po&amp;r favor, llame</translation>
    </message>
    <message>
        <source>&amp;Will Call Again</source>
        <translation>Volverá a lla&amp;mar</translation>
    </message>
    <message>
        <source>Stopped B&amp;y</source>
        <translation>Pasó por a&amp;quí</translation>
    </message>
    <message>
        <source>&amp;Urgent</source>
        <translation>&amp;Urgente</translation>
    </message>
    <message>
        <source> New Phone Messages </source>
        <translation> Mensajes telefónicos nuevos </translation>
    </message>
    <message>
        <source>C&amp;heck for new messages every</source>
        <translation>Buscar mensajes nuevos ca&amp;da</translation>
    </message>
    <message>
        <source>minutes (0 = Never)</source>
        <translation>minutos (0 = nunca)</translation>
    </message>
    <message>
        <source>&amp;Sound chime when new phone message arrives</source>
        <translation>&amp;Sonido al llegar un mensaje telefónico</translation>
    </message>
    <message>
        <source> Other Preferences </source>
        <translation> Otras preferencias </translation>
    </message>
    <message>
        <source>L&amp;aunch Callnote when message opened in Mail</source>
        <translation>Iniciar Callnote al abrir el mensaje en el c&amp;orreo</translation>
    </message>
    <message>
        <source>Clear &amp;Callnote when Address Book is used</source>
        <translation>Vaciar Callnote al usar la &amp;libreta</translation>
    </message>
    <message>
        <source>Confirm before &amp;Deleting Messages</source>
        <translation>Confirmar antes de &amp;eliminar mensajes</translation>
    </message>
    <message>
        <source> Desktop </source>
        <translation> Escritorio </translation>
    </message>
    <message>
        <source>Desktop &amp;notifications</source>
        <translation>&amp;Notificaciones del escritorio</translation>
    </message>
    <message>
        <source>Start Callnote when I log &amp;in</source>
        <translation>Iniciar Callnote al iniciar ses&amp;ión</translation>
    </message>
    <message>
        <source>Keep running in the &amp;tray when the window is closed</source>
        <translation>Seguir en la &amp;bandeja al cerrar la ventana</translation>
    </message>
    <message>
        <source>Action Defaults</source>
        <translation>Acciones predeterminadas</translation>
    </message>
    <message>
        <source>New Phone Messages</source>
        <translation>Mensajes telefónicos nuevos</translation>
    </message>
    <message>
        <source>Other Preferences</source>
        <translation>Otras preferencias</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Ticks Telephoned on every new message</source>
        <translation>Marca «Ha llamado» en cada mensaje nuevo</translation>
    </message>
    <message>
        <source>Ticks Returned Your Call on every new message</source>
        <translation>Marca «Devolvió su llamada» en cada mensaje nuevo</translation>
    </message>
    <message>
        <source>Ticks Please Call on every new message</source>
        <translation>Marca «Por favor, llame» en cada mensaje nuevo</translation>
    </message>
    <message>
        <source>Ticks Will Call Again on every new message</source>
        <translation>Marca «Volverá a llamar» en cada mensaje nuevo</translation>
    </message>
    <message>
        <source>Ticks Stopped By on every new message</source>
        <translation>Marca «Pasó por aquí» en cada mensaje nuevo</translation>
    </message>
    <message>
        <source>Marks every new message urgent</source>
        <translation>Marca cada mensaje nuevo como urgente</translation>
    </message>
    <message>
        <source>Minutes between looks for new messages; 0 never looks</source>
        <translation>Minutos entre búsquedas de mensajes nuevos; 0 no busca nunca</translation>
    </message>
    <message>
        <source>Plays a chime when a new phone message arrives</source>
        <translation>Reproduce un sonido al llegar un mensaje telefónico nuevo</translation>
    </message>
    <message>
        <source>Starts Callnote when a phone message is opened in the mail program</source>
        <translation>Inicia Callnote al abrir un mensaje telefónico en el programa de correo</translation>
    </message>
    <message>
        <source>Empties the form when the address book is opened</source>
        <translation>Vacía el formulario al abrir la libreta de direcciones</translation>
    </message>
    <message>
        <source>Asks before a phone message is deleted</source>
        <translation>Pregunta antes de eliminar un mensaje telefónico</translation>
    </message>
    <message>
        <source>Shows new phone messages as desktop notifications</source>
        <translation>Muestra los mensajes telefónicos nuevos como notificaciones del escritorio</translation>
    </message>
    <message>
        <source>Starts Callnote when you log in</source>
        <translation>Inicia Callnote al iniciar la sesión</translation>
    </message>
    <message>
        <source>Closing the window leaves Callnote running in the tray</source>
        <translation>Al cerrar la ventana, Callnote sigue en la bandeja</translation>
    </message>
    <message>
        <source>Keeps these preferences</source>
        <translation>Guarda estas preferencias</translation>
    </message>
    <message>
        <source>Closes without changing the preferences</source>
        <translation>Cierra sin cambiar las preferencias</translation>
    </message>
    <message>
        <source>The new message interval requires a number between 0 and 9999.</source>
        <translation>El intervalo de mensajes nuevos debe ser un número entre 0 y 9999.</translation>
    </message>
    <message>
        <source>Callnote could not change its log-in entry in </source>
        <translation>Callnote no pudo cambiar su entrada de inicio de sesión en </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source> Incoming Calls </source>
        <translation> Llamadas entrantes </translation>
    </message>
    <message>
        <source>Announce inco&amp;ming calls</source>
        <translation>Anunciar llamadas en&amp;trantes</translation>
    </message>
    <message>
        <source>Caller ID from the mod&amp;em on:</source>
        <translation>Identi&amp;ficación de llamadas del módem en:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation>Llamadas entrantes</translation>
    </message>
    <message>
        <source>Shows each incoming call as a notification that takes a message</source>
        <translation>Muestra cada llamada entrante como una notificación que toma un mensaje</translation>
    </message>
    <message>
        <source>The port of the modem whose caller ID announces calls</source>
        <translation>El puerto del módem cuya identificación de llamadas anuncia las llamadas</translation>
    </message>
</context>
<context>
    <name>PrintMsg</name>
    <message>
        <source>Print to PDF File</source>
        <translation>Imprimir en un archivo PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Configuración de la impresora</translation>
    </message>
    <message>
        <source>Print Message</source>
        <translation>Imprimir mensaje</translation>
    </message>
    <message>
        <source>Print message on:</source>
        <translation>Imprimir el mensaje en:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Printer &amp;Setup</source>
        <translation>&amp;Impresora</translation>
    </message>
    <message>
        <source>Prints the phone message on the printer shown</source>
        <translation>Imprime el mensaje telefónico en la impresora indicada</translation>
    </message>
    <message>
        <source>Closes without printing</source>
        <translation>Cierra sin imprimir</translation>
    </message>
    <message>
        <source>Picks the printer and its settings</source>
        <translation>Elige la impresora y su configuración</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>unread</source>
        <translation>no leído</translation>
    </message>
    <message>
        <source>read</source>
        <translation>leído</translation>
    </message>
    <message>
        <source>urgent</source>
        <translation>urgente</translation>
    </message>
</context>
<context>
    <name>RecordNavigator</name>
    <message>
        <source>First</source>
        <translation>Primero</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Último</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Call Reports</source>
        <translation>Informes de llamadas</translation>
    </message>
    <message>
        <source>Calls per day</source>
        <translation>Llamadas por día</translation>
    </message>
    <message>
        <source>Calls per week</source>
        <translation>Llamadas por semana</translation>
    </message>
    <message>
        <source>Calls per caller</source>
        <translation>Llamadas por llamante</translation>
    </message>
    <message>
        <source>Calls per recipient</source>
        <translation>Llamadas por destinatario</translation>
    </message>
    <message>
        <source>&amp;Report:</source>
        <translation>&amp;Informe:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Desde:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Hasta:</translation>
    </message>
    <message>
        <source>Export &amp;Picture...</source>
        <translation>Exportar i&amp;magen...</translation>
    </message>
    <message>
        <source>Export &amp;CSV...</source>
        <translation>Exportar &amp;CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>What the chart counts</source>
        <translation>Lo que cuenta el gráfico</translation>
    </message>
    <message>
        <source>The first day counted</source>
        <translation>El primer día contado</translation>
    </message>
    <message>
        <source>The last day counted</source>
        <translation>El último día contado</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>The calls and follow-ups counted</source>
        <translation>Las llamadas y los seguimientos contados</translation>
    </message>
    <message>
        <source>Saves the chart as a picture</source>
        <translation>Guarda el gráfico como imagen</translation>
    </message>
    <message>
        <source>Saves the figures as a spreadsheet file</source>
        <translation>Guarda las cifras en un archivo de hoja de cálculo</translation>
    </message>
    <message>
        <source>Closes the reports</source>
        <translation>Cierra los informes</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Exportar imagen</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Llamadas</translation>
    </message>
    <message>
        <source>Followed up</source>
        <translation>Con seguimiento</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(ninguno)</translation>
    </message>
    <message>
        <source>The picture could not be written to %1.</source>
        <translation>No se pudo escribir la imagen en %1.</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Llamante</translation>
    </message>
    <message>
        <source>Recipient</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>The CSV file could not be written to %1: %2</source>
        <translation>No se pudo escribir el archivo CSV en %1: %2</translation>
    </message>
    <message>
        <source>Rings per hour</source>
        <translation>Llamadas por hora</translation>
    </message>
    <message>
        <source>Rings per day</source>
        <translation>Llamadas entrantes por día</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Llamadas entrantes</translation>
    </message>
    <message>
        <source>Messages taken</source>
        <translation>Mensajes tomados</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
</context>
<context>
    <name>RingsModel</name>
    <message>
        <source>Withheld</source>
        <translation>Oculto</translation>
    </message>
    <message>
        <source>Out of area</source>
        <translation>Fuera de área</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Módem</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Cuándo</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Llamante</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Name given</source>
        <translation>Nombre indicado</translation>
    </message>
    <message>
        <source>Heard by</source>
        <translation>Atendida por</translation>
    </message>
    <message>
        <source>Message taken</source>
        <translation>Mensaje tomado</translation>
    </message>
</context>
<context>
    <name>SmtpSubmit</name>
    <message>
        <source>The message may have been sent.</source>
        <translation>Es posible que el mensaje se haya enviado.</translation>
    </message>
    <message>
        <source>No mail server for sending is set up (host and port).</source>
        <translation>No hay ningún servidor de envío configurado (host y puerto).</translation>
    </message>
    <message>
        <source>%1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>Solo se puede acceder a %1 mediante TLS: la seguridad «none» solo se permite para la dirección propia de este equipo.</translation>
    </message>
    <message>
        <source>The message has no recipient.</source>
        <translation>El mensaje no tiene ningún destinatario.</translation>
    </message>
    <message>
        <source>The mail library could not start.</source>
        <translation>La biblioteca de correo no ha podido iniciarse.</translation>
    </message>
    <message>
        <source>The certificate file %1 cannot be read.</source>
        <translation>No se puede leer el archivo de certificados %1.</translation>
    </message>
    <message>
        <source>%1 did not accept the connection within %2 seconds.</source>
        <translation>%1 no ha aceptado la conexión en %2 segundos.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds.</source>
        <translation>%1 no ha respondido en %2 segundos.</translation>
    </message>
    <message>
        <source>The server %1 refused the recipient %2: %3</source>
        <translation>El servidor %1 ha rechazado al destinatario %2: %3</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: its names do not include the host name %2.</source>
        <translation>Se ha rechazado el certificado de %1: sus nombres no incluyen el nombre de host %2.</translation>
    </message>
    <message>
        <source>The server %1 did not accept the user name or password.</source>
        <translation>El servidor %1 no ha aceptado el nombre de usuario o la contraseña.</translation>
    </message>
    <message>
        <source>No secure connection to %1: %2</source>
        <translation>No hay conexión segura con %1: %2</translation>
    </message>
    <message>
        <source>Cannot send through %1: %2</source>
        <translation>No se puede enviar a través de %1: %2</translation>
    </message>
    <message>
        <source>The server %1 did not take the message: %2</source>
        <translation>El servidor %1 no ha aceptado el mensaje: %2</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>%1: no unread phone messages</source>
        <translation>%1: no hay mensajes telefónicos sin leer</translation>
    </message>
    <message>
        <source>%1: 1 unread phone message</source>
        <translation>%1: 1 mensaje telefónico sin leer</translation>
    </message>
    <message>
        <source>%1: %2 unread phone messages</source>
        <translation>%1: %2 mensajes telefónicos sin leer</translation>
    </message>
    <message>
        <source>&amp;Show Callnote</source>
        <translation>&amp;Mostrar Callnote</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>WaitBox</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Stops the mail call in progress</source>
        <translation>Detiene la operación de correo en curso</translation>
    </message>
</context>
<context>
    <name>frmDataOptions</name>
    <message>
        <source>The settings file %1 could not be written.</source>
        <translation>No se pudo escribir el archivo de configuración %1.</translation>
    </message>
    <message>
        <source>Caller Search Options</source>
        <translation>Opciones de búsqueda de llamantes</translation>
    </message>
    <message>
        <source>&amp;Enable Caller Search</source>
        <translation>Ac&amp;tivar la búsqueda</translation>
    </message>
    <message>
        <source>&amp;Database Directory:</source>
        <translation>Carpeta de la &amp;base:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>Completes caller names from the caller database as you type</source>
        <translation>Completa los nombres de llamantes desde la base de datos al escribir</translation>
    </message>
    <message>
        <source>The folder that holds the caller database</source>
        <translation>La carpeta que contiene la base de datos de llamantes</translation>
    </message>
    <message>
        <source>Keeps these options</source>
        <translation>Guarda estas opciones</translation>
    </message>
    <message>
        <source>Closes without changing the options</source>
        <translation>Cierra sin cambiar las opciones</translation>
    </message>
    <message>
        <source>Picks the database folder from a list</source>
        <translation>Elige la carpeta de la base de datos en una lista</translation>
    </message>
    <message>
        <source>Caller Search looks up matches as you type in the caller&apos;s name.  </source>
        <translation>La búsqueda de llamantes encuentra coincidencias mientras escribe el nombre del llamante.  </translation>
    </message>
    <message>
        <source>Caller Search updates its database when the message is sent.</source>
        <translation>La búsqueda de llamantes actualiza su base de datos al enviar el mensaje.</translation>
    </message>
    <message>
        <source>You may select the directory for the caller lookup database (CNOTE.MDB).</source>
        <translation>Puede elegir la carpeta de la base de datos de llamantes (CNOTE.MDB).</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>Select Directory For Caller Lookup Database (CNOTE.MDB)</source>
        <translation>Seleccione la carpeta de la base de datos de llamantes (CNOTE.MDB)</translation>
    </message>
    <message>
        <source>The Caller Database Could Not Be Found.  Should A New Database Be Created?</source>
        <translation>No se encontró la base de datos de llamantes.  ¿Desea crear una nueva?</translation>
    </message>
    <message>
        <source>Data Access Error</source>
        <translation>Error de acceso a los datos</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>frmInputBox</name>
    <message>
        <source>Enter Value</source>
        <translation>Escriba un valor</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Su respuesta</translation>
    </message>
    <message>
        <source>Accepts the answer</source>
        <translation>Acepta la respuesta</translation>
    </message>
    <message>
        <source>Closes without an answer</source>
        <translation>Cierra sin respuesta</translation>
    </message>
</context>
<context>
    <name>frmLogOptions</name>
    <message>
        <source>(Include Full Path and File Name)</source>
        <translation>(Incluya la ruta completa y el nombre)</translation>
    </message>
    <message>
        <source>Message Logging Options</source>
        <translation>Opciones de registro de mensajes</translation>
    </message>
    <message>
        <source>&amp;Log Messages Sent to Others</source>
        <translation>&amp;Registrar los mensajes enviados a otros</translation>
    </message>
    <message>
        <source>Log &amp;File:</source>
        <translation>Arc&amp;hivo:</translation>
    </message>
    <message>
        <source>Log &amp;Received Messages When Deleted</source>
        <translation>Registrar los mensajes recibidos al &amp;eliminarlos</translation>
    </message>
    <message>
        <source>L&amp;og File:</source>
        <translation>Archi&amp;vo:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Writes every phone message you send to a log file</source>
        <translation>Escribe cada mensaje telefónico que envía en un archivo de registro</translation>
    </message>
    <message>
        <source>The file that logs the messages you send</source>
        <translation>El archivo que registra los mensajes que envía</translation>
    </message>
    <message>
        <source>Writes a phone message you receive to a log file when it is deleted</source>
        <translation>Escribe un mensaje telefónico recibido en un archivo de registro al eliminarlo</translation>
    </message>
    <message>
        <source>The file that logs the messages you receive</source>
        <translation>El archivo que registra los mensajes que recibe</translation>
    </message>
    <message>
        <source>Keeps these log options</source>
        <translation>Guarda estas opciones de registro</translation>
    </message>
    <message>
        <source>Closes without changing the log options</source>
        <translation>Cierra sin cambiar las opciones de registro</translation>
    </message>
    <message>
        <source>Callnote can log messages that you send to others and messages that you receive to comma-delimited text files.  The log files can be read by most word processors, databases or spreadsheet programs.  Received messages are logged when the message is deleted so that your notes and follow-up activities are saved.</source>
        <translation>Callnote puede registrar los mensajes que envía a otros y los que recibe en archivos de texto delimitados por comas.  La mayoría de los procesadores de texto, bases de datos y hojas de cálculo pueden leerlos.  Los mensajes recibidos se registran al eliminarlos, para conservar sus notas y seguimientos.</translation>
    </message>
</context>
<context>
    <name>frmRecipients</name>
    <message>
        <source>Recipient List</source>
        <translation>Lista de destinatarios</translation>
    </message>
    <message>
        <source>Enter Names of Mail Recipients for Pick List</source>
        <translation>Escriba los nombres de los destinatarios de la lista</translation>
    </message>
    <message>
        <source>&amp;Recipient Name:</source>
        <translation>Nombre del &amp;destinatario:</translation>
    </message>
    <message>
        <source>Recipient pick list</source>
        <translation>Lista de destinatarios</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>Address &amp;Book</source>
        <translation>&amp;Libreta</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quitar</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Hecho</translation>
    </message>
    <message>
        <source>A name to add to the pick list</source>
        <translation>Un nombre que añadir a la lista</translation>
    </message>
    <message>
        <source>The names offered in the main window&apos;s pick list</source>
        <translation>Los nombres que ofrece la lista de la ventana principal</translation>
    </message>
    <message>
        <source>Adds the name to the pick list</source>
        <translation>Añade el nombre a la lista</translation>
    </message>
    <message>
        <source>Adds names from the address book</source>
        <translation>Añade nombres de la libreta de direcciones</translation>
    </message>
    <message>
        <source>Removes the selected names from the pick list</source>
        <translation>Quita de la lista los nombres seleccionados</translation>
    </message>
    <message>
        <source>Closes the pick list editor</source>
        <translation>Cierra el editor de la lista</translation>
    </message>
</context>
<context>
    <name>frmStubNotifier</name>
    <message>
        <source>&amp;Callnote</source>
        <translation>&amp;Callnote</translation>
    </message>
    <message>
        <source>You Have a New Phone Message</source>
        <translation>Tiene un mensaje telefónico nuevo</translation>
    </message>
    <message>
        <source>Starts Callnote to read the message</source>
        <translation>Inicia Callnote para leer el mensaje</translation>
    </message>
    <message>
        <source>Closes this notice</source>
        <translation>Cierra este aviso</translation>
    </message>
    <message>
        <source>New phone message</source>
        <translation>Mensaje telefónico nuevo</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
</TS>
