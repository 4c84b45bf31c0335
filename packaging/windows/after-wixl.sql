-- Applied by scripts/windows-packages to the MSI that wixl built, one statement a line, after
-- the database has been given the Windows-1251 code page: the Russian texts that wixl cannot
-- write, and what it has no words for.
UPDATE Property SET Value = 'Тестирующая программа' WHERE Property = 'ProductName'
UPDATE Directory SET DefaultDir = 'TESTPROG|Тестирующая программа' WHERE Directory = 'INSTALLFOLDER'
UPDATE Directory SET DefaultDir = 'TESTPROG|Тестирующая программа' WHERE Directory = 'CLASSFOLDER'
UPDATE Directory SET DefaultDir = 'TESTPROG|Тестирующая программа' WHERE Directory = 'ProgramMenuSubfolder'
UPDATE Feature SET Title = 'Тестирующая программа' WHERE Feature = 'Everything'
UPDATE Shortcut SET Name = 'TESTPROG|Тестирующая программа' WHERE Shortcut = 'ProgramShortcut'
UPDATE Shortcut SET Name = 'EXPORT|Экспорт протокола' WHERE Shortcut = 'ExportShortcut'
UPDATE Shortcut SET Name = 'REPORT|Отчёт по классу' WHERE Shortcut = 'ReportShortcut'
UPDATE Shortcut SET Name = 'EDITOR|Редактор теста' WHERE Shortcut = 'EditorShortcut'
UPDATE LaunchCondition SET Description = 'Уже установлена более новая версия программы.' WHERE Condition = 'NOT WIX_DOWNGRADE_DETECTED'
-- The class folder's files: permanent (16) and never overwritten (128).
UPDATE Component SET Attributes = 144 WHERE Directory_ = 'CLASSFOLDER'
-- The shortcuts start the program itself, not through Windows Installer (wixl writes every
-- shortcut advertised): a student's start never asks to repair the installation.
UPDATE Shortcut SET Target = '[#ProgramExe]' WHERE Shortcut = 'ProgramShortcut'
UPDATE Shortcut SET Target = '[#ProgramExe]' WHERE Shortcut = 'ExportShortcut'
UPDATE Shortcut SET Target = '[#ProgramExe]' WHERE Shortcut = 'ReportShortcut'
UPDATE Shortcut SET Target = '[#ProgramExe]' WHERE Shortcut = 'EditorShortcut'
-- A build of the same version replaces the installed one: the upgrade's search takes in its own
-- version (wixl has no AllowSameVersionUpgrades), VersionMaxInclusive (512) with
-- MigrateFeatures (1). The row's columns are its key: it is written anew. @VERSION@ is the
-- package's version.
DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'
INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('{15606C5F-A9F1-4587-9125-077A8EAF2B92}', '@VERSION@', 513, 'WIX_UPGRADE_DETECTED')
-- The Start menu's folder is removed with the shortcuts: wixl writes a RemoveFolder into the
-- component's own folder, whatever Directory it is given.
UPDATE RemoveFile SET DirProperty = 'ProgramMenuSubfolder' WHERE FileKey = 'RemoveProgramMenuSubfolder'
-- The class folder given on the command line reaches the installation itself when a user who is
-- not an administrator starts a per-machine install (its execution runs as the system, which
-- takes only the secure public properties from the user's side), and so does the one that
-- AppSearch found in the registry. wixl lists the upgrade's two properties alone.
UPDATE Property SET Value = 'CLASSFOLDER;REMEMBEREDCLASSFOLDER;WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED' WHERE Property = 'SecureCustomProperties'
