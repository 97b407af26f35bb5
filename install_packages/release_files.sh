# The files a release holds, for install_packages/installed_test and install_packages/check-packages. Source
# it after a build's install_packages/release.env, which says what that build has: $package,
# $programs, $scripts, $command_prefix, $contest_programs, $one_file_programs, $man_pages,
# $man_suffix, $doc_files, $browser_page (empty where the build made none), and the task's
# packages: $task_zips and $task_folders, written in $task_dir.

# The task's packages below FOLDER/: the zips, and every file of the folders, as in $task_dir.
task_files() {
	local folder=$1 zip name
	for zip in $task_zips; do
		echo "$folder/$zip"
	done
	for name in $task_folders; do
		(cd "$task_dir" && find "$name" ! -type d) | sed "s|^|$folder/|"
	done
}

# The files `cmake --install` puts under its prefix (and the .deb under /usr), one a line,
# sorted as `LC_ALL=C sort` sorts.
installed_files() {
	{
		local program page file
		for program in $programs $scripts; do
			echo "bin/$command_prefix$program"
		done
		for page in $man_pages; do
			echo "share/man/man1/$page$man_suffix"
		done
		for program in $contest_programs; do
			echo "share/man/man1/$command_prefix$program$man_suffix"
		done
		echo "share/doc/$package/README.md"
		echo "share/doc/$package/LICENSE"
		for file in $doc_files; do
			echo "share/doc/$package/docs/$file"
		done
		echo "share/$package/QUEENS.IN"
		echo "share/$package/QUEENS.OUT"
		echo "share/$package/wrong-answer/QUEENS.IN"
		echo "share/$package/wrong-answer/QUEENS.OUT"
		task_files "share/$package/task"
		for program in $one_file_programs; do
			echo "share/$package/$program.cpp"
		done
		if [ -n "$browser_page" ]; then
			echo "share/$package/$browser_page"
		fi
	} | LC_ALL=C sort
}

# The files of the Windows zip, below its one folder, sorted alike.
zip_files() {
	{
		local program file
		for program in $programs; do
			echo "$program.exe"
		done
		for program in $scripts; do
			echo "$program.py"
		done
		echo README.md
		echo LICENSE.txt
		echo QUEENS.IN
		echo QUEENS.OUT
		echo wrong-answer/QUEENS.IN
		echo wrong-answer/QUEENS.OUT
		for file in $doc_files; do
			echo "docs/$file"
		done
		task_files task
		if [ -n "$browser_page" ]; then
			echo "$browser_page"
		fi
	} | LC_ALL=C sort
}

# The files of a .deb, from its `dpkg-deb --contents` CONTENTS, sorted alike.
deb_files() {
	awk '$1 !~ /^d/ { print $6 }' <<<"$1" | LC_ALL=C sort
}

# Whether two texts are the same; if not, says how they differ under the given title.
same_text() {
	local title=$1 expected=$2 found=$3
	if [ "$expected" != "$found" ]; then
		echo "$title differ (- expected, + found):"
		diff <(echo "$expected") <(echo "$found") | sed -n 's/^</-/p; s/^>/+/p'
		return 1
	fi
}
