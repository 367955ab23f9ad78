# The viewer's scene profile, compiled when the shown database stores no profile of its
# own. It holds no shader classes: any database can be shown, and what its shaders ask
# of a profile that only the database's authors wrote stays unresolved.
profile scene
